#pragma once

#include <QDateTime>
#include <QString>

namespace bidreview::core {

// Folder of the program file, ending with "/".
QString ProgramFolder();

// Last-write time of the program file in local time, to the second. Throws FileError when unreadable.
QDateTime ProgramFileTime();
// Last-write time of any file in local time, to the second. Throws FileError when unreadable.
QDateTime FileWriteTime(const QString& path);

// major "." minor, then "." release when release is not 0; with a build number other than 0 the
// whole reads "Ver " + that + " Build " + build: 2.1 | 2.1.3 | Ver 2.1.3 Build 45.
QString FileVersionText(int major, int minor, int release, int build);
// FileVersionText of the version and build number this program was compiled with.
QString ProgramVersionText();

} // namespace bidreview::core
