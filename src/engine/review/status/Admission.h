#pragma once

#include "review/status/PriceLimits.h"

namespace bidreview::review {

// Decides again who is in review after a total or the set of bidders changed: the price limits of
// `bidder` (or of every bidder), then the ranking of the reserves. The limits clear the reserve status,
// so the ranking always follows them. One unit of work.
void AdmitBidders(store::Database& db, qint64 bidder = kAllBidders);

} // namespace bidreview::review
