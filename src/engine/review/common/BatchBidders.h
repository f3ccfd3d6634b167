#pragma once

#include <QList>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// TBRIDs of the bidders of BatchBidderFilter under the method, in TBRID order.
QList<qint64> BatchBidders(store::Database& db, int method);

// The bidders a stage works on: BatchBidders for kAllBidders (-1), otherwise just that bidder.
QList<qint64> BiddersOf(store::Database& db, int method, qint64 bidder);

} // namespace bidreview::review
