#pragma once

#include <QString>
#include <QStringList>

namespace bidreview::core {

// File name without folder and without its last extension; "/" and "\" both separate folders,
// since paths also arrive from files written on Windows: "C:\bids\a.b.xml" -> "a.b".
QString FileBaseName(const QString& path);

// The pieces between separators in order. Empty pieces inside the text are kept, an empty last
// piece is not: "a,,b," -> a, "", b. An empty text gives an empty list.
QStringList SplitText(const QString& text, const QString& separator);

// Appends (never clears) the entries of the folder whose extension equals the sample file name's
// extension, case ignored; hidden and system entries included. With recursive, subfolders are
// searched the same way; without, a subfolder is treated like a file. fullPaths adds folder + "/" +
// name, otherwise the name without extension. Entries come in name order, case ignored.
void ListFiles(const QString& folder, const QString& sampleFileName, QStringList& list, bool fullPaths,
               bool recursive);

// Names of the folder's direct, not hidden subfolders, in name order (case ignored).
QStringList ListFolders(const QString& folder);

} // namespace bidreview::core
