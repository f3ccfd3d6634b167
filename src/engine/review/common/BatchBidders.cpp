/*
 * Resolves which bidders a stage processes. BatchBidders reads the TBRIDs that match
 * BatchBidderFilter, and BiddersOf either expands the kAllBidders value to that list or wraps a
 * single id.
 */
#include "review/common/BatchBidders.h"

#include "review/status/BidderSets.h"
#include "review/status/PriceLimits.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::review {

QList<qint64> BatchBidders(store::Database& db, int method)
{
    store::RowSet rows = db.query(QStringLiteral("SELECT TBRID FROM TBR WHERE ") + BatchBidderFilter(method) +
                                  QStringLiteral(" ORDER BY TBRID"));
    QList<qint64> bidders;
    // The row set is read from its first row until atEnd, so an empty batch yields an empty list.
    for (; !rows.atEnd(); rows.next())
        bidders.append(rows.value(0).toLongLong());
    return bidders;
}

QList<qint64> BiddersOf(store::Database& db, int method, qint64 bidder)
{
    if (bidder == kAllBidders)
        return BatchBidders(db, method);
    // A specific id is returned as given, without checking it against the batch filter or the
    // table.
    return {bidder};
}

} // namespace bidreview::review
