#include "core/SheetReader.h"

#include "core/EngineError.h"

#include <QDir>
#include <QFile>

namespace bidreview::core {

QString SheetCells::text(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows[row].size())
        return {};
    return rows[row][column];
}

SheetCells ReadSheetFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EngineError(
            QStringLiteral("无法打开文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray start = file.read(8);
    file.close();
    if (start.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return XlsSheetReader().read(path);
    if (start.startsWith("PK\x03\x04"))
        return XlsxSheetReader().read(path);
    throw EngineError(
        QStringLiteral("文件“%1”不是Excel文件(.xls或.xlsx)").arg(QDir::toNativeSeparators(path)));
}

} // namespace bidreview::core
