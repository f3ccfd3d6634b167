#pragma once

#include <QModelIndex>
#include <QString>
#include <functional>

class QAbstractItemModel;

namespace bidreview::ui {

enum class FindDirection {
    Forward,  // left to right, then down
    Backward, // right to left, then up
};

enum class FindScope {
    AllCells,
    CurrentRow,
    CurrentColumn,
};

// Where the search runs: every row of the model and the columns from firstColumn on (column 0 of a
// grid is its fixed column), less the columns the filter refuses (hidden ones).
struct FindArea
{
    int firstColumn = 1;
    std::function<bool(int column)> columnSearched;
};

// Walks from the start cell, one cell at a time in the direction and within the scope, without
// wrapping around, and returns the first cell whose display text contains the text (case ignored);
// an invalid index when none does or the text is empty. The start cell itself is only looked at
// when it is already the last cell of the walk. An invalid start means "before the first cell"
// (forward) or "after the last cell" (backward).
QModelIndex FindCellText(const QAbstractItemModel& model, const QModelIndex& start, const QString& text,
                         FindDirection direction, FindScope scope, const FindArea& area = {});

} // namespace bidreview::ui
