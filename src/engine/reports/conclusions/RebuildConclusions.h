#pragma once

#include "review/common/ReviewContext.h"

namespace bidreview::store {
class Database;
}

namespace bidreview::reports {

// The conclusions of the combined evaluation table, written afresh for every bidder of
// BatchBidderFilter: ClearConclusions, the bill-difference, quantity, negative-price, non-competitive
// fee, other-item and fee/tax texts, in the lowest-price method also the main-item, unreasonable-price
// (bill items, then measure items) and material texts, then JoinConclusions. One unit of work.
void RebuildConclusions(store::Database& db, const review::ReviewContext& context);

} // namespace bidreview::reports
