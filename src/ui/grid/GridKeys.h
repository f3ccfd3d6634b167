#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace bidreview::ui {

class GridView;

// The model column showing the field (its xmlAttrName, case ignored), hidden or not; -1 when the
// grid's layout has none. Screens find their tick and button columns by field, so a user who moves
// or renames columns in "表格设置" keeps every action working.
int ColumnOfField(const GridView& grid, const QString& field);
bool IsFieldColumn(const GridView& grid, int column, const QString& field);

// The key held in the row's marker as a number; 0 for rows without one (spare, header, total rows).
qint64 KeyOfRow(const GridView& grid, int row);
// The keys of every selected data row, in row order; the current row's when nothing is selected.
QList<qint64> SelectedKeys(const GridView& grid);

} // namespace bidreview::ui
