#pragma once

#include "review/common/ItemTable.h"
#include "review/common/ReviewContext.h"
#include "review/status/PriceLimits.h"

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::reports {

// The bidder's bill items (or measure items) marked isBHLBJ by the unreasonable-price review:
// "分部分项不合理报价：" ("措施项目不合理报价："), then the lines of PricedItemLines; the control
// price's price stays empty where the counterpart is a main item.
QString UnreasonableItemText(store::Database& db, const review::ReviewContext& context,
                             review::ItemTable table, qint64 bidder);

// Stores UnreasonableItemText in hlxfbfx_bz (hlxcsxm_bz) of the bidder or of every bidder of
// BatchBidderFilter. One unit of work.
void BuildUnreasonableItemText(store::Database& db, const review::ReviewContext& context,
                               review::ItemTable table, qint64 bidder = review::kAllBidders);

} // namespace bidreview::reports
