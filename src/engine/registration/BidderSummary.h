#pragma once

#include "store/RowSet.h"

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::registration {

// The registered bidders (IsYSZJ=0) by TBRID with TBRID, FBLX, GCZJ and TBR, as the command line lists
// them after the demo and after the lowest control price.
store::RowSet BidderSummary(store::Database& db);

// Whether a registered bidder has that TBRID.
bool IsRegisteredBidder(store::Database& db, qint64 bidder);

// Every TBR row, the control price's own included, by TBRID, and WJZW: the fingerprints of its imported
// files ("name size SHA-256 time", joined by "; "), null when none has one.
store::RowSet AllBidderRows(store::Database& db);

// The bidder's project row (XMID) linked to control-price project `control`; 0 when there is none.
qint64 LinkedBidderProject(store::Database& db, qint64 bidder, qint64 control);

// The rejection code (FBLX) of a bidder.
int BidderCode(store::Database& db, qint64 bidder);

} // namespace bidreview::registration
