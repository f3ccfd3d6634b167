#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

inline constexpr qint64 kAllBidders = -1;

// Re-decides the registration code from the bidder's total: bidders with code 0, 1 or 3 are put back
// in review, then those whose total lies above the control price (TBR.GCZJ of the control-price
// row) or below the lowest control price (PARAM.lowestKZJ) get code 3 again. A bidder without a total
// (no bid file imported) is out of range as well, so registering a control price never admits
// bidders that have not bid. A limit that is not set does not limit. Codes 2 and 4 to 17 stay.
// Reserve status is cleared too: callers that need it run RankReserves afterwards.
// `bidder` is one TBRID or kAllBidders. One unit of work.
void ApplyPriceLimits(store::Database& db, qint64 bidder = kAllBidders);

} // namespace bidreview::review
