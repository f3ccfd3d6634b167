#pragma once

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// Splits the bidders with code 0 or 1 by total: the seven lowest stay in review (0), the others
// become reserve bidders (1). Equal totals are ranked by TBRID; a bidder without a total ranks last.
// Other codes are left alone and do not count. One unit of work.
void RankReserves(store::Database& db);

// Brings up to `count` reserve bidders back into review, lowest totals first (ties by TBRID).
// Returns how many came back. Runs inside the caller's unit of work.
int RecallReserves(store::Database& db, int count);

} // namespace bidreview::review
