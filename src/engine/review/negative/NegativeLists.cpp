/*
 * Builds the bill- or measure-item grid query for the 报价负数 pages: the bidder's rows inside the
 * review node, optionally only those with isFS set.
 */
#include "review/negative/NegativeLists.h"

namespace bidreview::review {

BoundSql NegativeItemsQuery(ItemTable table, qint64 bidder, const ReviewNode& node, bool problemsOnly)
{
    // ?1 already holds the bidder, so the node filter is built with 2. Its values are appended
    // after the bidder at 140.
    const BoundSql inNode = BidderRowsInNode(node, bidder, QStringLiteral("t"), 2);
    BoundSql query{QStringLiteral("SELECT t.* FROM %1 t WHERE t.TBRID=?1%2 AND %3 ORDER BY t.%4")
                       .arg(TableName(table), problemsOnly ? QStringLiteral(" AND t.isFS<>0") : QString(),
                            inNode.sql, KeyColumn(table)),
                   {bidder}};
    query.params += inNode.params;
    return query;
}

} // namespace bidreview::review
