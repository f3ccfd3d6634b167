#pragma once

#include <QString>

class QTreeView;
class QTreeWidget;

namespace bidreview::ui {

class GridView;

// Forgets every row's marker (key, kind and kept texts).
void ClearRowMarkers(GridView& grid);

// The model column of the last shown column, in display order, whose ColID equals the text
// (case ignored); -1 when there is none.
int FindColumnById(const GridView& grid, const QString& colId);

// Selects and scrolls to the first data row whose marker key equals the key (case ignored); group
// header rows are not data rows. False when there is none.
bool SelectRowByKey(GridView& grid, const QString& key);
bool SelectGridRowByKey(GridView& grid, const QString& key);

// From the tree's first node, follows first children down to a node without children and selects it.
void SelectFirstLeaf(QTreeWidget& tree);
void SelectFirstLeaf(QTreeView& tree);

} // namespace bidreview::ui
