#pragma once

#include "core/GridColumn.h"

#include <QString>
#include <vector>

namespace bidreview::core {

// The columns of one named grid, column 0 first.
struct GridLayout
{
    QString gridName;
    std::vector<GridColumn> columns;

    bool operator==(const GridLayout&) const = default;
};

} // namespace bidreview::core
