#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The corrected total of bidder T (XZJE of TBR): the sum of its projects' corrected amounts, not
// rounded, only cut to 15 significant digits like every amount computed here. Runs inside the
// caller's unit of work.
void TotalCorrectedBid(store::Database& db, qint64 bidder);

} // namespace bidreview::review
