#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The item rows of bidder T: every bill item gets quantity x unit price rounded to cents (with the
// rule's 0.000001 addend), every rate-priced measure its stated amount; with recalculateAll the rate
// measures of a division, then those directly under a unit project, take rate x the corrected bill
// items of their division or unit project. Runs inside the caller's unit of work.
void CorrectItemRows(store::Database& db, qint64 bidder, bool recalculateAll);

} // namespace bidreview::review
