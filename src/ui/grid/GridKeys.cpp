/*
 * Finds grid columns by field name and reads row keys from the markers GridModel keeps for each
 * row; SelectedKeys uses KeyOfRow for every selected row.
 */
#include "grid/GridKeys.h"

#include "grid/GridModel.h"
#include "grid/GridView.h"

#include <QItemSelectionModel>
#include <algorithm>

namespace bidreview::ui {

// The first match wins, so a layout that has the same field twice returns its leftmost column.
int ColumnOfField(const GridView& grid, const QString& field)
{
    const GridModel& model = *grid.gridModel();
    for (int c = 0; c < model.columnCount(); ++c)
        if (model.column(c).xmlAttrName.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

bool IsFieldColumn(const GridView& grid, int column, const QString& field)
{
    const GridModel& model = *grid.gridModel();
    return column >= 0 && column < model.columnCount() &&
           model.column(column).xmlAttrName.compare(field, Qt::CaseInsensitive) == 0;
}

qint64 KeyOfRow(const GridView& grid, int row)
{
    if (row < 0 || row >= grid.gridModel()->rowCount())
        return 0;
    const RowMarker* sign = grid.gridModel()->rowSign(row);
    // Header rows and rows without a marker read as 0, as does a data key of 0; SelectedKeys drops
    // them all.
    return sign && !sign->isHeader() ? sign->keyValue() : 0;
}

QList<qint64> SelectedKeys(const GridView& grid)
{
    QList<int> rows;
    // selectedIndexes lists cells, so a row with several selected cells is collected once.
    for (const QModelIndex& index : grid.selectionModel()->selectedIndexes())
        if (!rows.contains(index.row()))
            rows.append(index.row());
    if (rows.isEmpty())
        rows.append(grid.currentRow());
    std::sort(rows.begin(), rows.end());
    QList<qint64> keys;
    for (const int row : rows)
        if (const qint64 key = KeyOfRow(grid, row); key != 0)
            keys.append(key);
    return keys;
}

} // namespace bidreview::ui
