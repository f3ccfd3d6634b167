#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The decimals the correction rounds bidder T's summaries to: 2 when any stated unit-project fee
// summary amount, unit-project total or single-project amount has a fractional part, otherwise 0.
int CorrectionDecimals(store::Database& db, qint64 bidder);

} // namespace bidreview::review
