#pragma once

#include "review/common/ReviewContext.h"
#include "review/status/PriceLimits.h"

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::reports {

// The main materials a bidder prices at least 主要材料下降比例 below the control price (the rule of the
// materials review's count): "主要材料下降超过" threshold "%：", then one numbered line per material in
// order of its code (unit project path, " 材料 ", code, name, unit, " 单价为 ", the bidder's price,
// " 低于控制价 ", the control price's, " 比例 ", the drop with 2 decimals, "%", CR LF).
QString MaterialDropText(store::Database& db, const review::ReviewContext& context, qint64 bidder);

// Stores MaterialDropText in zycl_bz of the bidder or of every bidder of BatchBidderFilter. One unit of
// work.
void BuildMaterialDropText(store::Database& db, const review::ReviewContext& context,
                           qint64 bidder = review::kAllBidders);

} // namespace bidreview::reports
