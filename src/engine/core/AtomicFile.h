#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

class QIODevice;
class QTemporaryFile;

namespace bidreview::core {

// The one way the program writes a file: into a temporary in the same folder, then flushed, checked
// for the device's error and the size written, synced to the disk and only then renamed over `path`.
// On any failure the file that was at `path` stays as it was, the temporary is removed and a FileError
// "磁盘空间不足或无法写入：<file>" names it (the system's own words as its "详细信息" part).
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

// The same for writers that stream a file: through `device()` (QPdfWriter, a text stream), or by
// the temporary's path for a library that opens the file itself (libxlsxwriter). Until commit() has
// returned nothing is at `path`; destroyed without commit() the temporary goes.
class AtomicFile final
{
  public:
    explicit AtomicFile(const QString& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    QIODevice& device();
    // For a library that writes the file by name; the device is not used then.
    QString temporaryPath() const;
    void commit();

  private:
    void check(bool ok, const QString& why);
    void syncAndCheckSize(qint64 expected);

    QString m_path;
    std::unique_ptr<QTemporaryFile> m_file;
    bool m_deviceUsed = false;
};

// "磁盘空间不足或无法写入：<file>" for a write that failed on its way to `path`.
[[noreturn]] void ThrowCannotWrite(const QString& path, const QString& detail);

// For tests: while one lives, every commit fails as a full disk would, after the data was written, in
// this process and in the processes it starts. One at a time.
class SimulatedFullDisk final
{
  public:
    SimulatedFullDisk();
    ~SimulatedFullDisk();
    SimulatedFullDisk(const SimulatedFullDisk&) = delete;
    SimulatedFullDisk& operator=(const SimulatedFullDisk&) = delete;
};

} // namespace bidreview::core
