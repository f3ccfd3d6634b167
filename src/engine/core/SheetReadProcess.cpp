/*
 * Runs the current executable as a child with the sheet-reading sub-command, waits for it within
 * the time limit, and turns its exit into either the decoded sheet or an EngineError.
 * CheckFinished judges the exit before DecodeSheetAnswer looks at the output, so a crash or an
 * exceeded limit is reported as such rather than as incomplete output.
 */
#include "core/SheetReadProcess.h"

#include "core/EngineError.h"
#include "core/SheetReadData.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace bidreview::core {

namespace {

[[noreturn]] void Unreadable(const QString& path, const QString& details)
{
    throw EngineError(
        QStringLiteral("文件无法读取：%1\n详细信息：%2").arg(QDir::toNativeSeparators(path), details));
}

// The end of what the process wrote on stderr (a sanitizer's or library's report), for the details.
QString ErrorTail(QProcess& process)
{
    const QString text = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // Keeps the last 400 characters, after a line break, so the details end with the child's final
    // words; returns nothing when stderr is empty.
    return text.isEmpty() ? QString() : QStringLiteral("\n") + text.right(400);
}

void CheckFinished(QProcess& process, const QString& path, const SheetReadLimits& limits)
{
    // On timeout the child is killed and waited for before the error is thrown. The message gives
    // seconds, so 20000 ms shows as 20.
    if (!process.waitForFinished(limits.timeoutMs)) {
        process.kill();
        process.waitForFinished();
        Unreadable(path, QStringLiteral("读取超过 %1 秒仍未完成，已停止").arg(limits.timeoutMs / 1000.0));
    }
    // The crash test comes first, as the exit code only has a meaning after a normal exit.
    if (process.exitStatus() == QProcess::CrashExit)
        Unreadable(path, QStringLiteral("读取进程意外终止，文件可能已损坏或被改动过") + ErrorTail(process));
    // The limit is shown in megabytes: the default 512 << 20 bytes shows as 512.
    if (process.exitCode() == kSheetReadOutOfMemory)
        Unreadable(path, QStringLiteral("读取所需内存超过 %1 MB").arg(limits.memoryBytes >> 20));
    if (process.exitCode() != 0)
        Unreadable(path, QStringLiteral("读取进程退出码 %1").arg(process.exitCode()) + ErrorTail(process));
}

} // namespace

SheetReadProcess::SheetReadProcess(QString command, SheetReadLimits limits)
    : m_command(std::move(command)), m_limits(limits)
{
}

SheetCells SheetReadProcess::read(const QString& path) const
{
    const QString program = QCoreApplication::applicationFilePath();
    if (program.isEmpty())
        Unreadable(path, QStringLiteral("找不到本程序的可执行文件，无法启动读取进程"));
    QProcess process;
    process.setProgram(program);
    // The path is passed as an absolute path, so the child finds the same file whatever its
    // working directory; the memory limit travels as decimal text.
    process.setArguments(
        {m_command, QString::number(m_limits.memoryBytes), QFileInfo(path).absoluteFilePath()});
    // With its input taken from the null device, the child can never block waiting on standard
    // input.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted())
        Unreadable(path, QStringLiteral("无法启动读取进程：") + process.errorString());
    CheckFinished(process, path, m_limits);
    SheetCells sheet = DecodeSheetAnswer(process.readAllStandardOutput(), path);
    sheet.path = path;
    return sheet;
}

} // namespace bidreview::core
