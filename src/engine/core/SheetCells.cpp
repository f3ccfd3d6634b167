/*
 * Chooses the reader for a workbook file and guards both entry points. ReadSheetFileHere picks
 * XlsSheetReader or XlsxSheetReader by the file's signature, in this process. ReadSheetFile only
 * checks the path and leaves the reading to SheetReadProcess.
 */
#include "core/EngineError.h"
#include "core/SheetReadProcess.h"
#include "core/SheetReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bidreview::core {

namespace {

// Opening a pipe or a device would wait for a writer that never comes.
void CheckRegularFile(const QString& path)
{
    // A path that does not exist passes here and is refused later, when it cannot be opened.
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        throw EngineError(QStringLiteral("“%1”不是普通文件（文件夹、管道或设备），不能作为投标人名单导入")
                              .arg(QDir::toNativeSeparators(path)));
}

} // namespace

QString SheetCells::text(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return {};
    return rows[row][column];
}

SheetCells ReadSheetFileHere(const QString& path)
{
    CheckRegularFile(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EngineError(
            QStringLiteral("无法打开文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString()));
    // Only the first bytes are read, and the file is closed before a reader opens it again by
    // path. A file shorter than a signature matches neither and is refused.
    const QByteArray start = file.read(8);
    file.close();
    if (start.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return XlsSheetReader().read(path);
    if (start.startsWith("PK\x03\x04"))
        return XlsxSheetReader().read(path);
    throw EngineError(
        QStringLiteral("文件“%1”不是Excel文件(.xls或.xlsx)").arg(QDir::toNativeSeparators(path)));
}

SheetCells ReadSheetFile(const QString& path)
{
    // Checked in this process too, so a pipe or device never reaches the reading process.
    CheckRegularFile(path);
    return SheetReadProcess().read(path);
}

} // namespace bidreview::core
