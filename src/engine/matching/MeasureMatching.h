#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::matching {

// Rate-priced measure items (FLCS): relinked from scratch inside linked divisions by name, where
// a name may differ from the control price's by a trailing "费"; isLowBZ marks a rate below the
// partner's. Rows outside any division are linked in the same way to the rows outside any division
// of the linked unit project.
void MatchRateMeasures(store::Database& db, qint64 controlId, qint64 bidderId);

// Quantity-priced measure items (DECS): relinked from scratch inside linked divisions on equal
// code and name (rows outside any division: inside the linked unit project), then the flags.
void MatchQuantityMeasures(store::Database& db, qint64 controlId, qint64 bidderId);

// BFB (amount below the partner's, in percent), isXGSL (always false) and isXMTZDiff (name
// differs) of the bidder's measure items, or of every bidder for kAllBidders; then the remarks.
void ComputeMeasureItemFlags(store::Database& db, qint64 controlId, qint64 bidderId);

// jl of the bidder's measure items (of every bidder when bidderId <= 0).
void BuildMeasureItemRemarks(store::Database& db, qint64 controlId, qint64 bidderId);

} // namespace bidreview::matching
