#pragma once

#include <QString>
#include <QtGlobal>

namespace bidreview::core {

// The system calls that put a written file on the disk, and the account's name: the one place that
// knows the platform's.

// Forces the file's data to the disk and gives its size then; false with the system's words in why.
bool SyncFileData(const QString& path, qint64* size, QString* why);
// Makes a rename in the file's folder durable where the system can; a failure loses nothing, so it is
// not reported.
void SyncFolderOf(const QString& path);
// The name of the system account the program runs as (the decision record names it).
QString SystemUserName();
// The system's words for an error number.
QString SystemErrorText(int error);

} // namespace bidreview::core
