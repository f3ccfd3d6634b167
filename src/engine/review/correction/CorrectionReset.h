#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// Every corrected amount (XZJE) of bidder T takes the stated one: HJ of bill and measure items, JE of
// rate-priced measures, statutory fees, fee summaries and single projects, GCZJ of unit projects,
// projects and the bidder. Runs inside the caller's unit of work.
void ResetCorrection(store::Database& db, qint64 bidder);

} // namespace bidreview::review
