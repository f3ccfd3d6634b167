#pragma once

#include "review/common/BoundSql.h"
#include "review/common/ItemTable.h"
#include "review/common/NodeFilter.h"

#include <QtGlobal>

namespace bidreview::review {

// The grid of a page of 报价负数: every column of T's rows (bill or measure items) inside the node,
// through T's structure, by key; with problemsOnly ("显示问题清单") only those with isFS.
BoundSql NegativeItemsQuery(ItemTable table, qint64 bidder, const ReviewNode& node, bool problemsOnly);

} // namespace bidreview::review
