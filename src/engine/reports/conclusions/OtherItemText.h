#pragma once

#include "review/status/PriceLimits.h"

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::reports {

// The other items of a bidder below their control-price counterpart: "暂列金额不符：", then one numbered
// line per such item in key order (unit project path, name, " 为 ", the bidder's amount, " 低于控制价 ",
// the control price's amount, CR LF); empty without such items.
QString OtherItemText(store::Database& db, qint64 bidder);

// Stores OtherItemText in qtxm_bz of the bidder or of every bidder of BatchBidderFilter. One unit of
// work.
void BuildOtherItemText(store::Database& db, int method, qint64 bidder = review::kAllBidders);

} // namespace bidreview::reports
