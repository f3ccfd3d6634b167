#pragma once

#include "review/common/ReviewContext.h"
#include "review/status/PriceLimits.h"

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The six counters of 清单核对 on the bidder's TBR row: AddFBFXCount, AddCSXMCount (rows without
// counterpart), LostFBFXCount, LostCSXMCount (control-price rows no row of the bidder is linked to),
// ErrorFBFXCount, ErrorCSXMCount (rows with isXGSL or isXMTZDiff, linked or not). Bill items without
// code or unit count only when context.reviewBlankCodeItems. `bidder` is one TBRID or kAllBidders
// (every bidder of BatchBidderFilter). One unit of work.
void CountConformityDifferences(store::Database& db, const ReviewContext& context,
                                qint64 bidder = kAllBidders);

} // namespace bidreview::review
