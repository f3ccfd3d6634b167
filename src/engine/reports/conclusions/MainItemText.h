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

// The bidder's bill items (or measure items) linked to a control-price main item and priced at least
// 主要项目下降比例 (主要措施项目下降比例) below it, the rule of the main-items review's count:
// "主要分部分项：" ("主要措施项目："), then the lines of PricedItemLines.
QString MainItemText(store::Database& db, const review::ReviewContext& context, review::ItemTable table,
                     qint64 bidder);

// Stores MainItemText in zyfbfx_bz (zycsxm_bz) of the bidder or of every bidder of BatchBidderFilter.
// One unit of work.
void BuildMainItemText(store::Database& db, const review::ReviewContext& context, review::ItemTable table,
                       qint64 bidder = review::kAllBidders);

// The numbered lines of priced items, in order of single project, unit project and division, a blank
// line between them: division path, "->", code, three blanks, name, " 报价 ", the bidder's price,
// " 低于控制价 ", the control price's, " 的 ", BFB with 2 decimals, "%", CR LF. `filter` completes the
// statement over the bidder's rows t (bound ?1), the control price's counterpart c (left joined by its
// key, bound ?2) and `params` from ?3 on.
QString PricedItemLines(store::Database& db, review::ItemTable table, const QString& counterpart,
                        const QString& filter, const QVariantList& params);

} // namespace bidreview::reports
