#pragma once

#include "review/status/PriceLimits.h"

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::reports {

// The changed quantities of a bidder: "修改数量：", then one numbered line per bill item marked isXGSL
// in key order (division path, "->", code, three blanks, name, " 修改数量 ", the control price's
// quantity, " 为 ", the bidder's), each ending CR LF; empty without such items.
QString QuantityChangeText(store::Database& db, qint64 bidder);

// Stores QuantityChangeText in xgsl_bz of the bidder or of every bidder of BatchBidderFilter. One unit
// of work.
void BuildQuantityChangeText(store::Database& db, int method, qint64 bidder = review::kAllBidders);

} // namespace bidreview::reports
