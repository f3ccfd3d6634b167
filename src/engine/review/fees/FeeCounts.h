#pragma once

#include "review/common/ReviewContext.h"
#include "review/status/PriceLimits.h"

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// Each of these writes its counters on the bidder's TBR row, for one TBRID or kAllBidders (every
// bidder of BatchBidderFilter); each is one unit of work.

// gfsjAddCount, gfsjLostCount, gfsjErrorCount: statutory fees (GF) without counterpart, control-price
// fees no fee of the bidder is linked to, fees with isLowBZ plus "税金" rows whose rate differs from
// the control price's tax rate in the linked unit project.
void CountFeeDifferences(store::Database& db, const ReviewContext& context, qint64 bidder = kAllBidders);

// clgzfyljAddCount, clgzfyljLostCount, clgzfyljErrorCount: the same on other items (QTXM), leaving
// out "总承包服务费"; the error count is the bidder's rows with isLowBZ.
void CountOtherItemDifferences(store::Database& db, const ReviewContext& context,
                               qint64 bidder = kAllBidders);

// zcbfwfErrorCount: the control price's "总承包服务费" rows no row of the bidder is linked to.
void CountServiceFeeDifferences(store::Database& db, const ReviewContext& context,
                                qint64 bidder = kAllBidders);

} // namespace bidreview::review
