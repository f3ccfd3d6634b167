#include "core/SheetBuilder.h"

#include "core/EngineError.h"

#include <QDir>

namespace bidreview::core {

SheetBuilder::SheetBuilder(const QString& path)
{
    m_sheet.path = path;
}

void SheetBuilder::tooLarge(const QString& what) const
{
    throw EngineError(QStringLiteral("无法读取Excel文件“%1”：%2，不是可以导入的名单")
                          .arg(QDir::toNativeSeparators(m_sheet.path), what));
}

void SheetBuilder::cover(qint64 rows, qint64 columns)
{
    if (rows > kMaxSheetRows)
        tooLarge(QStringLiteral("表格有 %1 行，超过Excel的 %2 行").arg(rows).arg(kMaxSheetRows));
    if (columns > kMaxSheetColumns)
        tooLarge(QStringLiteral("表格有 %1 列，超过Excel的 %2 列").arg(columns).arg(kMaxSheetColumns));
    // An empty row costs one list, not its cells; at most Excel's row count of them.
    while (m_sheet.rows.size() < rows)
        m_sheet.rows.append(QStringList());
    m_sheet.columnCount = std::max(m_sheet.columnCount, int(columns));
}

void SheetBuilder::set(qint64 row, qint64 column, const QString& text)
{
    if (row < 0 || column < 0)
        tooLarge(QStringLiteral("单元格的位置无效"));
    // Validates the position and widens the sheet even when the cell turns out to be empty.
    cover(row + 1, column + 1);
    if (text.isEmpty())
        return;
    QStringList& cells = m_sheet.rows[row];
    // Counts the blanks and the cell itself that this row still lacks. A row of 2 cells given
    // column 4 adds 3; overwriting a cell already held adds 0.
    const qint64 added = std::max<qint64>(0, column + 1 - cells.size());
    // Checked before anything is appended, so a refused cell leaves the row's cells and the count
    // as they were.
    if (m_cells + added > kMaxSheetCells)
        tooLarge(QStringLiteral("单元格超过 %1 个").arg(kMaxSheetCells));
    m_cells += added;
    while (cells.size() <= column)
        cells.append(QString());
    cells[column] = text;
}

SheetCells SheetBuilder::take()
{
    return std::move(m_sheet);
}

} // namespace bidreview::core
