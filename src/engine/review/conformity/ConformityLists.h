#pragma once

#include "review/common/BoundSql.h"
#include "review/common/ItemTable.h"
#include "review/common/NodeFilter.h"
#include "review/common/ReviewContext.h"

namespace bidreview::review {

// The view filter "查看方式：" of a comparison grid.
enum class ComparisonView {
    All,             // 显示全部清单
    Problems,        // 显示问题清单: isXGSL or isXMTZDiff (measure items: also isFS)
    ChangedQuantity, // 显示修改数量 (bill items only)
    ChangedName,     // 显示修改名称 (bill items only)
};

// Sub-page "清单比对": the linked pairs of bidder T inside the node. Columns named as the grid
// layouts name them: "y.QDID", "y.XMBM", "y.XMMC", "y.XMTZ", "y.jldw", "y.GCSL", "y.ZHDJ", "y.HJ" and
// the same with "t." (measure items: "y.CSID"/"t.CSID" instead of QDID), "t.isFS", "t.isXGSL",
// "t.isXMTZDiff", "t.jl", and the computed xjbl (percent the bidder's amount lies below the control
// price's), xmtzDiff (normalised features differ; bill items) and isJLDWDiff (units differ).
// Bill items pair only inside corresponding divisions. Row key "t.QDID" / "t.CSID"; ordered by the
// control-price key.
BoundSql ComparisonQuery(ItemTable table, const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                         ComparisonView view);

// "投标人未对应清单": every column of T's rows without counterpart inside the node (through T's
// structure), by key; bill items with the blank-code condition.
BoundSql UnmatchedBidderRowsQuery(ItemTable table, const ReviewContext& context, qint64 bidder,
                                  const ReviewNode& node);

// "预算价未对应清单": every column of the control price's rows inside the node (by their own
// structure) that no row of T is linked to, by key; bill items with the blank-code condition.
BoundSql UnmatchedControlRowsQuery(ItemTable table, const ReviewContext& context, qint64 bidder,
                                   const ReviewNode& node);

} // namespace bidreview::review
