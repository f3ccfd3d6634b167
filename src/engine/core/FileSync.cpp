/*
 * Puts the platform's file calls behind one interface. The Windows branch uses the C runtime's
 * _wopen, _fstat64 and _commit; the POSIX branch uses open, fstat, fsync and the password
 * database. SyncFileData flushes one file and reports its size, and SyncFolderOf flushes the
 * folder after a rename. Failures reach callers as strerror text.
 */
#include "core/FileSync.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace bidreview::core {

QString SystemErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

#ifdef Q_OS_WIN

bool SyncFileData(const QString& path, qint64* size, QString* why)
{
    // The path goes in as UTF-16, so names outside the local code page still open.
    const int fd = ::_wopen(reinterpret_cast<const wchar_t*>(path.utf16()), _O_RDWR | _O_BINARY);
    if (fd < 0) {
        *why = SystemErrorText(errno);
        return false;
    }
    struct _stat64 info
    {
    };
    // The size is read before the flush. If fstat fails, the zeroed info gives a size of 0, and
    // why holds the errno of whichever call failed.
    const bool ok = ::_fstat64(fd, &info) == 0 && ::_commit(fd) == 0;
    if (!ok)
        *why = SystemErrorText(errno);
    *size = qint64(info.st_size);
    ::_close(fd);
    return ok;
}

void SyncFolderOf(const QString&)
{
    // A folder cannot be opened for syncing here; the rename is durable once the system flushes it.
}

QString SystemUserName()
{
    return qEnvironmentVariable("USERNAME");
}

#else

bool SyncFileData(const QString& path, qint64* size, QString* why)
{
    // QFile::encodeName gives the path in the file system's encoding.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        *why = SystemErrorText(errno);
        return false;
    }
    struct stat info
    {
    };
    const bool ok = ::fstat(fd, &info) == 0 && ::fsync(fd) == 0;
    if (!ok)
        *why = SystemErrorText(errno);
    *size = qint64(info.st_size);
    ::close(fd);
    return ok;
}

void SyncFolderOf(const QString& path)
{
    const int fd =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    // A folder that will not open is skipped, and the result of fsync is ignored.
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The account the process runs as, not $USER, which a caller may set to anything.
QString SystemUserName()
{
    const passwd* entry = ::getpwuid(::geteuid());
    // When the user id has no entry, the number itself names the account.
    return entry && entry->pw_name ? QString::fromLocal8Bit(entry->pw_name) : QString::number(::geteuid());
}

#endif

} // namespace bidreview::core
