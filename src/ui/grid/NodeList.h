#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <vector>

namespace bidreview::ui {

class GridView;

// A value an entry offers beyond its XML attributes (a computed property); nothing to fall back to
// the attribute of that name.
using NodeProperty = std::function<std::optional<QString>(const pugi::xml_node& entry, const QString& name)>;

// Shows XML elements one per row: column 0 their position from 1, every other column the entry's
// value for the column's field, formatted and ticked as FillGrid does. Each row keeps its element
// (GridModel::rowNode). Spare rows: two empty rows after a non-empty list. No list: two empty rows.
void ShowNodeList(GridView& grid, const std::vector<pugi::xml_node>* entries, bool spareRows,
                  const NodeProperty& property = {});

} // namespace bidreview::ui
