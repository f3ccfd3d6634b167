#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace bidreview::core {
class HomeFolder;
}

namespace bidreview::store {

// Where project databases live and how they are named. Only the file name recorded for a
// project locates its database; a folder recorded with it never takes part in a path, so a
// project always opens from the project folder of this installation and never from anywhere else.

// The project folder: <home>/评标工程.
QString ProjectFolder(const core::HomeFolder& home);

// A name the user typed, made usable as a file name on Windows and Linux alike: characters
// that either forbids are replaced, trailing dots and blanks dropped, device names escaped, and
// the name cut between two characters so that with ".mdb" it takes at most 240 bytes of UTF-8.
QString SafeFileName(const QString& text);

// The base name (no folder, no extension) of a recorded project file. Throws DatabaseError
// with a clear message when what is left cannot name a file inside the project folder
// (empty, "." or "..", a drive letter, characters no file name may hold).
QString ProjectBaseName(const QString& recordedFile);

// <project folder>/<base name of recordedFile>.mdb; throws as projectBaseName does.
QString ProjectDatabasePathFor(const core::HomeFolder& home, const QString& recordedFile);

// The first free path among <name>.mdb, <name><number>.mdb, <name>0001.mdb, <name>0002.mdb, ...
// (the name shortened where the number would make the file name longer than 240 bytes).
// A base name is taken when any file of it exists (database or journal) or isTaken says so.
QString NewProjectDatabasePath(const core::HomeFolder& home, const QString& number, const QString& name,
                               const std::function<bool(const QString& baseName)>& isTaken = {});

// The files that belong to a project database: the four companion files, the database itself
// and the engine's journal files.
QStringList ProjectFiles(const QString& databasePath);

// Removes those that exist; returns the ones that could not be removed.
QStringList RemoveProjectFiles(const QString& databasePath);

// Whether two paths name the same file, with the letter case rules of the platform.
bool SameFilePath(const QString& a, const QString& b);

} // namespace bidreview::store
