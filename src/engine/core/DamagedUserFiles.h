#pragma once

#include <QString>
#include <vector>

namespace bidreview::core {

class HomeFolder;

// A file of the user's that could not be used and was put aside for a fresh default.
struct ReplacedFile
{
    QString path;   // the file, which now holds the default
    QString keptAs; // where the damaged file went; empty when it could not be moved (nothing was replaced)
    QString reason; // why it could not be used
};

// Puts a damaged 系统设置.ini or GridInfo.xml of the home aside as "<name>.damaged-<yyyyMMdd>" (with a
// counter when that name is taken) and writes a fresh default in its place. Damaged means bytes that
// are no text, a layout file that is no XML or an XML document of something else; a key, value or
// grid the program does not know is never a reason. Missing files and files that cannot be opened
// (no permission, locked) are left alone. Returns the damaged files found.
std::vector<ReplacedFile> ReplaceDamagedUserFiles(const HomeFolder& home);

// The one line that tells the user which file was replaced and why.
QString ReplacedFileNotice(const ReplacedFile& file);

} // namespace bidreview::core
