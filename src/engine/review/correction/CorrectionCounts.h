#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The findings of bidder T's correction: isSum of its fee summary rows, single-project summary rows
// and single projects (the corrected amount differs from the stated one), and on its TBR row
// ssxxzErrorCount (bill items), gcxmErrorCount (single projects), dxgcfErrorCount (unit projects) and
// dwgcfErrorCount (unit-project fee summary rows). Runs inside the caller's unit of work.
void FlagAndCountCorrection(store::Database& db, qint64 bidder);

// The four counts of a bidder whose stated amounts all agree: 0, so no earlier correction's counts
// are shown for it.
void ClearCorrectionCounts(store::Database& db, qint64 bidder);

} // namespace bidreview::review
