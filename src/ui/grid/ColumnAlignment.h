#pragma once

#include "core/GridColumn.h"

#include <Qt>

namespace bidreview::ui {

// The Qt alignment of a layout column's alignment code.
inline Qt::Alignment ColumnAlignmentOf(int alignment)
{
    switch (alignment) {
    case core::ColumnAlignment::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case core::ColumnAlignment::Center:
        return Qt::AlignCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace bidreview::ui
