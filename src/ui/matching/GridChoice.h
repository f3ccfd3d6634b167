#pragma once

#include "grid/GridModel.h"
#include "grid/GridView.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <algorithm>

namespace bidreview::ui {

// The data row the user has chosen in a pick list: the current row when it is selected and carries
// a marker; -1 otherwise (a current cell the view set on focus alone is no choice).
inline int ChosenGridRow(const GridView& grid)
{
    const int row = grid.currentRow();
    if (row < 0 || !grid.selectionModel() || !grid.selectionModel()->isSelected(grid.currentIndex()))
        return -1;
    const RowMarker* sign = grid.gridModel()->rowSign(row);
    return sign && !sign->isHeader() ? row : -1;
}

// A dialog width that shows every column of its pick list without scrolling, within reason.
inline int PickListDialogWidth(const GridView& grid, int minimum, int maximum)
{
    int width = 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid.gridModel()->columnCount(); ++c)
        if (!grid.isColumnHidden(c))
            width += grid.columnWidth(c);
    return std::clamp(width + 24, minimum, maximum); // 24: the dialog's margins
}

} // namespace bidreview::ui
