#pragma once

#include "review/common/ItemTable.h"
#include "review/common/ReviewContext.h"

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// "重新标记": the bidder's item flags (bill or measure) from scratch, which overwrites the ticks set by
// hand, then the counts of every bidder of BatchBidderFilter. One unit of work.
void RemarkConformityItems(store::Database& db, const ReviewContext& context, ItemTable table, qint64 bidder);

// "清除结论": jl = '' on every row of the table of T. One unit of work.
void ClearConformityRemarks(store::Database& db, ItemTable table, qint64 bidder);

// The two tick columns of a comparison grid.
enum class ConformityFlag {
    ChangedQuantity, // t.isXGSL
    ChangedFeatures, // t.isXMTZDiff
};

// A tick in a comparison grid: the bidder's row (its own key) gets the flag, then T's counts follow
// so the bidder list agrees with the grid. False when the row is no bidder row. One unit of work.
bool SetConformityFlag(store::Database& db, const ReviewContext& context, ItemTable table, qint64 bidderItem,
                       ConformityFlag flag, bool on);

} // namespace bidreview::review
