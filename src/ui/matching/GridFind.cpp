#include "matching/GridFind.h"

#include <QAbstractItemModel>
#include <algorithm>
#include <vector>

namespace bidreview::ui {

namespace {

// The cells of a scope laid out in walking order, and where the start cell sits among them.
struct Walk
{
    int total = 0;
    int startPosition = -1;   // position of the start cell, or of the first cell after it
    bool startIsCell = false; // the start cell itself belongs to the walk
    std::function<QModelIndex(int position)> cellAt;
};

std::vector<int> SearchedColumns(const QAbstractItemModel& model, const FindArea& area)
{
    std::vector<int> columns;
    for (int c = std::max(area.firstColumn, 0); c < model.columnCount(); ++c)
        if (!area.columnSearched || area.columnSearched(c))
            columns.push_back(c);
    return columns;
}

Walk WalkOf(const QAbstractItemModel& model, const QModelIndex& start, FindScope scope,
            const std::vector<int>& columns)
{
    const int rows = model.rowCount();
    const int width = int(columns.size());
    const auto columnAt = std::lower_bound(columns.begin(), columns.end(), start.column());
    const int columnPosition = int(columnAt - columns.begin());
    const bool onSearchedColumn = columnAt != columns.end() && *columnAt == start.column();

    Walk walk;
    switch (scope) {
    case FindScope::AllCells:
        walk.total = rows * width;
        walk.startPosition = start.row() * width + columnPosition;
        walk.startIsCell = onSearchedColumn;
        walk.cellAt = [&model, columns, width](int p) {
            return model.index(p / width, columns[size_t(p % width)]);
        };
        break;
    case FindScope::CurrentRow:
        walk.total = width;
        walk.startPosition = columnPosition;
        walk.startIsCell = onSearchedColumn;
        walk.cellAt = [&model, columns, row = start.row()](int p) {
            return model.index(row, columns[size_t(p)]);
        };
        break;
    case FindScope::CurrentColumn:
        // Outside the searched columns there is no column to search.
        walk.total = onSearchedColumn ? rows : 0;
        walk.startPosition = start.row();
        walk.startIsCell = true;
        walk.cellAt = [&model, column = start.column()](int p) { return model.index(p, column); };
        break;
    }
    return walk;
}

bool ContainsText(const QModelIndex& cell, const QString& text)
{
    return cell.data(Qt::DisplayRole).toString().contains(text, Qt::CaseInsensitive);
}

} // namespace

QModelIndex FindCellText(const QAbstractItemModel& model, const QModelIndex& start, const QString& text,
                         FindDirection direction, FindScope scope, const FindArea& area)
{
    if (text.isEmpty())
        return {};
    const std::vector<int> columns = SearchedColumns(model, area);
    if (columns.empty() || model.rowCount() == 0)
        return {};
    const bool forward = direction == FindDirection::Forward;
    Walk walk;
    int next = 0;
    if (start.isValid() && start.model() == &model) {
        walk = WalkOf(model, start, scope, columns);
        next = forward ? walk.startPosition + (walk.startIsCell ? 1 : 0) : walk.startPosition - 1;
    } else if (scope == FindScope::AllCells) {
        walk = WalkOf(model, model.index(0, 0), scope, columns);
        next = forward ? 0 : walk.total - 1;
    } else {
        return {}; // no current row or column to search in
    }

    const int step = forward ? 1 : -1;
    if (next < 0 || next >= walk.total) {
        // Already at the end of the scope: the start cell is the one cell left to look at.
        if (walk.startIsCell && walk.startPosition >= 0 && walk.startPosition < walk.total) {
            const QModelIndex cell = walk.cellAt(walk.startPosition);
            return ContainsText(cell, text) ? cell : QModelIndex();
        }
        return {};
    }
    for (int p = next; p >= 0 && p < walk.total; p += step) {
        const QModelIndex cell = walk.cellAt(p);
        if (ContainsText(cell, text))
            return cell;
    }
    return {};
}

} // namespace bidreview::ui
