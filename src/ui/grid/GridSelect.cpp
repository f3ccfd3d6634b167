/*
 * Helpers that act on a GridView or a tree: clearing row markers, finding a visible column by its
 * ID, selecting a row by its marker key, and selecting the first leaf of a tree.
 */
#include "grid/GridSelect.h"

#include "grid/GridView.h"

#include <QHeaderView>
#include <QTreeView>
#include <QTreeWidget>

namespace bidreview::ui {

void ClearRowMarkers(GridView& grid)
{
    grid.gridModel()->clearRowSigns();
}

int FindColumnById(const GridView& grid, const QString& colId)
{
    const GridModel& model = *grid.gridModel();
    const QHeaderView& header = *grid.horizontalHeader();
    // The loop runs in visual order and overwrites found on each match, so if several visible
    // columns share an ID (compared case-insensitively), the visually rightmost one wins; hidden
    // columns are skipped and -1 means no match.
    int found = -1;
    for (int visual = 0; visual < model.columnCount(); ++visual) {
        const int column = header.logicalIndex(visual);
        if (column >= 0 && !grid.isColumnHidden(column) &&
            model.column(column).ColID.compare(colId, Qt::CaseInsensitive) == 0)
            found = column;
    }
    return found;
}

bool SelectRowByKey(GridView& grid, const QString& key)
{
    const GridModel& model = *grid.gridModel();
    // Selects the first row whose non-header marker key matches case-insensitively; header markers
    // are never chosen.
    for (int row = 0; row < model.rowCount(); ++row) {
        const RowMarker* sign = model.rowSign(row);
        if (sign && !sign->isHeader() && sign->key.compare(key, Qt::CaseInsensitive) == 0) {
            grid.selectGridRow(row);
            return true;
        }
    }
    return false;
}

bool SelectGridRowByKey(GridView& grid, const QString& key)
{
    return SelectRowByKey(grid, key);
}

void SelectFirstLeaf(QTreeWidget& tree)
{
    QTreeWidgetItem* item = tree.topLevelItem(0);
    if (!item)
        return;
    // Follows the first child down at each level until it reaches an item with no children.
    while (item->childCount() > 0)
        item = item->child(0);
    tree.setCurrentItem(item);
    tree.scrollToItem(item);
}

void SelectFirstLeaf(QTreeView& tree)
{
    QAbstractItemModel* model = tree.model();
    if (!model || model->rowCount() == 0)
        return;
    QModelIndex node = model->index(0, 0);
    // Descends through the first child in column 0 at each level until it reaches a node with no
    // children.
    while (model->rowCount(node) > 0)
        node = model->index(0, 0, node);
    tree.setCurrentIndex(node);
    tree.scrollTo(node);
}

} // namespace bidreview::ui
