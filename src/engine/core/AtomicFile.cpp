#include "core/AtomicFile.h"

#include "core/ErrorDetail.h"
#include "core/FileError.h"
#include "core/FileSync.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <filesystem>

namespace bidreview::core {

namespace {

// Set by SimulatedFullDisk; an environment variable so that a test's child processes see it as well.
const char* const kSimulatedFullDisk = "BIDREVIEW_SIMULATED_FULL_DISK";

// A file the program writes is read by others (a report handed on, a settings file shared); the
// temporary starts private, so it gets the usual permissions before it takes the name.
void SetPublicPermissions(QFileDevice& file)
{
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
}

// Written data sits in the page cache until synced; a disk that fills up says so only here.
bool SyncFile(const QString& path, qint64 expected, QString* why)
{
    qint64 size = 0;
    if (!SyncFileData(path, &size, why))
        return false;
    if (expected >= 0 && size != expected) {
        *why = QStringLiteral("写入 %1 字节，文件只有 %2 字节").arg(expected).arg(size);
        return false;
    }
    if (qEnvironmentVariableIsSet(kSimulatedFullDisk)) {
        *why = SystemErrorText(ENOSPC);
        return false;
    }
    return true;
}

} // namespace

void ThrowCannotWrite(const QString& path, const QString& detail)
{
    throw FileError(
        WithErrorDetail(QStringLiteral("磁盘空间不足或无法写入：") + QDir::toNativeSeparators(path), detail),
        path);
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes)
{
    AtomicFile file(path);
    QIODevice& device = file.device();
    if (device.write(bytes) != bytes.size())
        ThrowCannotWrite(path, device.errorString());
    file.commit();
}

AtomicFile::AtomicFile(const QString& path)
    : m_path(path), m_file(std::make_unique<QTemporaryFile>(path + QStringLiteral(".XXXXXX.part")))
{
    m_file->setAutoRemove(true);
    if (!m_file->open())
        ThrowCannotWrite(path, m_file->errorString());
    SetPublicPermissions(*m_file);
}

AtomicFile::~AtomicFile() = default; // an uncommitted temporary is removed by its own destructor

QIODevice& AtomicFile::device()
{
    m_deviceUsed = true;
    return *m_file;
}

QString AtomicFile::temporaryPath() const
{
    return m_file->fileName();
}

void AtomicFile::check(bool ok, const QString& why)
{
    if (!ok)
        ThrowCannotWrite(m_path, why);
}

void AtomicFile::syncAndCheckSize(qint64 expected)
{
    QString why;
    check(SyncFile(m_file->fileName(), expected, &why), why);
}

void AtomicFile::commit()
{
    qint64 expected = -1;
    if (m_deviceUsed) {
        check(m_file->flush() && m_file->error() == QFileDevice::NoError, m_file->errorString());
        expected = m_file->pos();
    } else {
        // A library wrote the file by its name: it must be there and not empty.
        check(QFileInfo(m_file->fileName()).size() > 0, QStringLiteral("文件为空"));
    }
    syncAndCheckSize(expected);
    m_file->close();
    check(m_file->error() == QFileDevice::NoError, m_file->errorString());
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(m_file->fileName()).toStdString(),
                            QFile::encodeName(m_path).toStdString(), error);
    check(!error, QString::fromStdString(error.message()));
    m_file->setAutoRemove(false);
    SyncFolderOf(m_path);
}

SimulatedFullDisk::SimulatedFullDisk()
{
    qputenv(kSimulatedFullDisk, "1");
}

SimulatedFullDisk::~SimulatedFullDisk()
{
    qunsetenv(kSimulatedFullDisk);
}

} // namespace bidreview::core
