#pragma once

#include "review/status/PriceLimits.h"

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::reports {

// The statutory fees and tax of a bidder that differ from the control price: "规费、税金与控制价不符合：",
// then the fees marked isLowBZ (numbered from 1) and the tax rows ("税金") whose rate differs from the
// linked control-price unit project's (numbered from 1 again); each line the unit project's path, the
// name, " 为 ", the bidder's rate, " 不符合控制价 ", the control price's rate, CR LF.
QString FeeTaxText(store::Database& db, qint64 bidder);

// Stores FeeTaxText in gfsj_bz of the bidder or of every bidder of BatchBidderFilter. One unit of work.
void BuildFeeTaxText(store::Database& db, int method, qint64 bidder = review::kAllBidders);

} // namespace bidreview::reports
