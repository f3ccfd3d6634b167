#pragma once

#include "review/common/ItemTable.h"
#include "review/common/ReviewContext.h"

#include <QList>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// "手动关联清单项": the bidder's unmatched row gets the control-price row as counterpart, then the
// bidder's item flags (bill or measure) and its counts are recomputed. False, writing nothing, when
// either row is not given (0) or is not an unmatched row of T / a row of the control price.
// One unit of work.
bool LinkConformityItem(store::Database& db, const ReviewContext& context, ItemTable table, qint64 bidder,
                        qint64 bidderItem, qint64 controlItem);

// "取消匹配": the given rows of T (their own keys, t.QDID / t.CSID) lose their counterpart; their
// flags stay. Then T's counts. Returns the rows unlinked. One unit of work.
int UnlinkConformityItems(store::Database& db, const ReviewContext& context, ItemTable table, qint64 bidder,
                          const QList<qint64>& bidderItems);

} // namespace bidreview::review
