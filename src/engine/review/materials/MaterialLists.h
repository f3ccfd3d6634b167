#pragma once

#include "review/common/BoundSql.h"
#include "review/common/NodeFilter.h"
#include "review/common/ReviewContext.h"

#include <QString>
#include <QtGlobal>

namespace bidreview::review {

// "范围：" of the comparison.
enum class MaterialScope {
    All,        // 显示全部材料
    Main,       // 显示主要材料
    ErrorsOnly, // 仅显示错误材料: main materials at or beyond 主要材料下降比例
};

// "显示材料类型：" by the kind letter CLBZ.
enum class MaterialKind {
    All,       // 全部材料
    Labour,    // 人工: A
    Materials, // 材料: B and D
    Machinery, // 机械: C
    Equipment, // 设备: E
};

// The column the comparison is ordered by ("允许排序"): one of the query's own column names.
struct MaterialSort
{
    QString column; // empty: control resource order
    bool descending = false;
};

struct MaterialComparisonFilter
{
    MaterialScope scope = MaterialScope::Main;
    MaterialKind kind = MaterialKind::All;
    double minimumDeviation = 0; // "单价偏差比 >=": |xjbl| at least this
    MaterialSort sort;
};

// The comparison of "材料与设备评审": every control-price resource inside the node (single project or
// unit project) with each resource of the bidder linked to it, or with empty bidder values when none
// is and 显示未对应材料 is on. Columns "y.clid", "y.bh", "y.mc", "y.gg", "y.dw", "y.sl", "y.dj",
// "y.clbz", "y.iszyxm", the same with "t.", and xjbl = (y.DJ - t.DJ) / y.DJ x 100 rounded to 2
// decimals (0 when the control price is 0, a missing bidder price counted as 0). Row key: y.clid.
BoundSql MaterialComparisonQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                 const MaterialComparisonFilter& filter);

// Whether the comparison can be ordered by that column.
bool IsMaterialSortColumn(const QString& column);

} // namespace bidreview::review
