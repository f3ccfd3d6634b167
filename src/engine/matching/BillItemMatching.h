#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::matching {

// Passed instead of a bidder's TBRID: recompute for every bidder.
inline constexpr qint64 kAllBidders = -1;

// Links the bidder's bill items (FBFX) inside linked divisions by item code, re-pairs duplicate
// links (PCJE = own minus partner unit price on each new pair) and recomputes the flags.
// Links found earlier are not cleared, so links made by hand survive unless a partner is found.
void MatchBillItems(store::Database& db, qint64 controlId, qint64 bidderId);

// isFS, isXGSL, BFB, isXMTZDiff of every linked bill item of the bidder (or of every bidder for
// kAllBidders), then the remarks. Unlinked rows keep their flags.
void ComputeBillItemFlags(store::Database& db, qint64 controlId, qint64 bidderId);

// jl of the bidder's bill items (of every bidder when bidderId <= 0), rebuilt from the flags.
void BuildBillItemRemarks(store::Database& db, qint64 controlId, qint64 bidderId);

} // namespace bidreview::matching
