#pragma once

#include <Qt>

namespace bidreview::ui {

// Item data roles the grid and tree-list models answer beyond Qt's own.
namespace GridRole {
inline constexpr int EditorType = Qt::UserRole + 1; // the column's core::ColumnEditor kind
inline constexpr int HasButton = Qt::UserRole + 2;  // a button is drawn in the cell
inline constexpr int SignKind = Qt::UserRole + 3;   // the row marker's kind, -1 without marker
inline constexpr int RowKey = Qt::UserRole + 4;     // the row marker's key
inline constexpr int IsTotal = Qt::UserRole + 5;    // the row holds the column totals
inline constexpr int Finding = Qt::UserRole + 6;    // the screen's own text colour of the cell, if any
} // namespace GridRole

} // namespace bidreview::ui
