#pragma once

#include "core/GridColProp.h"

#include <QString>
#include <vector>

namespace bidreview::core {

// The columns of one named grid, column 0 first.
struct GridLayout
{
    QString gridName;
    std::vector<TGridColProp> columns;

    bool operator==(const GridLayout&) const = default;
};

} // namespace bidreview::core
