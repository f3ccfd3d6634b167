#pragma once

#include "review/correction/CorrectionSettings.h"

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// Recomputes every corrected amount of bidder T from its parts: bill items, rate-priced measures,
// each unit project's fee summary, single projects with their equipment, projects and the bidder's
// corrected total; then the difference flags and the four counts. Returns the decimals it rounded
// the summaries to (CorrectionDecimals). Runs inside the caller's unit of work.
int CorrectBid(store::Database& db, qint64 bidder, const CorrectionSettings& settings);

} // namespace bidreview::review
