#pragma once

#include "grid/GridKeys.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

class QComboBox;
class QHBoxLayout;
class QWidget;

namespace bidreview::ui {

class GridView;

// A text kept with the row's marker (FillOptions::extraField1..3, extra 1 to 3); empty for rows
// without a marker.
QString MarkerText(const GridView& grid, int row, int extra);

// The same read as yes/no: any non-zero number or a yes word; false for rows without a marker.
bool MarkerFlag(const GridView& grid, int row, int extra);

// The same read as a drop in percent that reaches the threshold; an empty one (no bidder item) never does.
bool MarkerReachesDrop(const GridView& grid, int row, int extra, double threshold);

// Refills the grid with `fill` and selects the row of the same key again (the first row when it is
// gone), so an action or a tick does not throw the user back to the top of a long list.
void RefillKeepingRow(GridView& grid, const std::function<void()>& fill);

// Empties the text cells that show "0": a rate or amount of nothing reads better as a blank.
void BlankZeroCells(GridView& grid);

// A caption and a drop-down list of the entries, added to the row.
QComboBox* AddLabelledList(QHBoxLayout& row, QWidget* parent, const QString& caption, const QString& name,
                           const QStringList& entries);

// "查看方式：" with its entries, added to the row; the screen reloads its list when it changes.
QComboBox* AddViewFilter(QHBoxLayout& row, QWidget* parent, const QStringList& entries);

} // namespace bidreview::ui
