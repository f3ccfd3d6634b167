#pragma once

#include "review/common/ReviewContext.h"
#include "review/status/PriceLimits.h"

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::reports {

// The bill-item differences of a bidder, four sections each numbered from 1 under its heading, with a
// blank line between non-empty sections: "修改项目特征：" (changed features, unit or name),
// "分部分项清单多项：" (extra items in linked divisions), "分部分项清单漏项：" (control-price items of
// the linked divisions that no item of the bidder is linked to) and "投标人分项工程未匹配：" (unlinked
// divisions). Items without code or unit are left out unless context.reviewBlankCodeItems.
QString BillDifferenceText(store::Database& db, const review::ReviewContext& context, qint64 bidder);

// Stores BillDifferenceText in xgxm_bz of the bidder or of every bidder of BatchBidderFilter. One unit
// of work.
void BuildBillDifferenceText(store::Database& db, const review::ReviewContext& context,
                             qint64 bidder = review::kAllBidders);

} // namespace bidreview::reports
