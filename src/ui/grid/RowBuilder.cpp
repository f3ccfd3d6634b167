/*
 * Builds grid rows from a RowSource. The constructor maps each shown column after column 0 to a
 * source column once. append then writes one source row per call with that map, as checks,
 * buttons, joined remarks or formatted values. The map holds source column indexes, so append
 * needs sources with the same columns as the one the builder was built from. The file also appends
 * a total row for IsSum columns and trims trailing spare and total rows for fills that append.
 */
#include "grid/RowBuilder.h"

#include "grid/CellText.h"
#include "grid/GridView.h"
#include "grid/RowSource.h"

namespace bidreview::ui {

namespace {

// A row's remarks are stored each with its comma after it; the grid shows them as one phrase.
bool IsRemarkField(const QString& field)
{
    // Matches the field "jl" alone or after a table prefix, case ignored.
    return field.compare(QStringLiteral("jl"), Qt::CaseInsensitive) == 0 ||
           field.endsWith(QStringLiteral(".jl"), Qt::CaseInsensitive);
}

QString JoinedRemarks(const QString& stored)
{
    // E.g. "名称不一致,数量不一致," splits into two parts joined by a full-width comma; parts that are blank
    // after trimming are dropped.
    QStringList parts = stored.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& part : parts)
        part = part.trimmed();
    parts.removeAll(QString());
    return parts.join(QStringLiteral("，"));
}

} // namespace

RowBuilder::RowBuilder(const GridView& grid, const RowSource& source, Numbers numbers)
{
    const GridModel& model = *grid.gridModel();
    for (int c = 1; c < model.columnCount(); ++c) {
        // Hidden columns get no cell entry, so append leaves them empty; column 0 is never filled
        // here.
        if (grid.isColumnHidden(c))
            continue;
        const core::GridColumn& prop = model.column(c);
        int decimals = prop.Decimal;
        // Under FromOneDecimal a Decimal of 0 becomes -1, the same value given to StoreValue for
        // buttons and remarks.
        if (numbers == Numbers::FromOneDecimal && decimals == 0)
            decimals = -1;
        m_cells.push_back({c, source.columnIndex(prop.xmlAttrName), prop.EditorType, decimals,
                           IsRemarkField(prop.xmlAttrName)});
    }
}

int RowBuilder::append(GridRows& rows, const RowSource& source) const
{
    const int row = rows.append();
    for (const Cell& cell : m_cells) {
        switch (cell.editor) {
        case core::ColumnEditor::Check: {
            // A column with no source field leaves the box unticked.
            const bool ticked = cell.source >= 0 && IsTicked(source, cell.source);
            rows.flag(row, cell.column) = quint8(CellFlag::HasCheck | (ticked ? CellFlag::Checked : 0));
            break;
        }
        case core::ColumnEditor::Button:
            rows.flag(row, cell.column) = CellFlag::HasButton;
            if (cell.source >= 0)
                StoreValue(rows, row, cell.column, source, cell.source, -1);
            break;
        default:
            if (cell.source >= 0 && cell.remarks)
                StoreValue(rows, row, cell.column, JoinedRemarks(StoredText(source, cell.source)), -1);
            else if (cell.source >= 0)
                StoreValue(rows, row, cell.column, source, cell.source, cell.decimals);
            break;
        }
    }
    return row;
}

void AppendTotalRow(const GridView& grid, GridRows& rows)
{
    const GridModel& model = *grid.gridModel();
    std::vector<int> summed;
    for (int c = 0; c < model.columnCount(); ++c) {
        if (model.column(c).IsSum)
            summed.push_back(c);
    }
    // No total when nothing is summed, when there are no rows, or when the last row has neither a
    // marker nor a node, as with a grid that ends in blank rows.
    if (summed.empty() || rows.isEmpty() || (!rows.last().hasSign() && !rows.last().node))
        return;
    // data is the row count before the two appended rows, so only the rows above them are summed.
    // E.g. 10 rows: rows 10 and 11 are added, 11 is the total, rows 0–9 are summed.
    const int data = rows.count();
    rows.append(2);
    const int total = rows.count() - 1;
    rows.info(total).isTotal = true;
    for (int c : summed) {
        const int decimals = model.column(c).Decimal;
        double sum = 0;
        for (int r = 0; r < data; ++r) {
            if (!rows.info(r).isHeader())
                sum += rows.displayedValue(r, c, decimals);
        }
        rows.setText(total, c, NumberText(sum, decimals));
    }
}

GridRows RowsBeforeTotals(const GridView& grid)
{
    GridRows rows = grid.gridModel()->rows();
    int kept = rows.count();
    // Walks back only over trailing spare and total rows; a spare row further up stays.
    while (kept > 0 && (rows.info(kept - 1).isSpare() || rows.info(kept - 1).isTotal))
        --kept;
    rows.truncate(kept);
    return rows;
}

} // namespace bidreview::ui
