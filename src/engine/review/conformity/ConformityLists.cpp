/*
 * Builds the SQL of a conformity sub-page's three lists for one bidder T: linked pairs side by
 * side, T's unmatched rows, and the control price's rows that no row of T points to. Each query
 * joins a fixed select with a node filter whose placeholders start after the query's own. The
 * filter starts at ?2 for pairs and for T's rows, and at ?3 for control rows. Its values are
 * appended after the query's own parameters in that same order.
 */
#include "review/conformity/ConformityLists.h"

#include "review/conformity/BlankCodeFilter.h"

namespace bidreview::review {

namespace {

// Columns both sides show, named as the grid layouts name them.
QString PairColumns(ItemTable table)
{
    const QString key = KeyColumn(table);
    QString columns;
    // The same eight columns are emitted for y (control) and then t (bidder), each aliased with
    // its side prefix. The unit column is aliased in lower case as jldw.
    for (const QString& side : {QStringLiteral("y"), QStringLiteral("t")})
        columns += QStringLiteral("%1.%2 AS \"%1.%2\", %1.XMBM AS \"%1.XMBM\", %1.XMMC AS \"%1.XMMC\", "
                                  "%1.XMTZ AS \"%1.XMTZ\", %1.JLDW AS \"%1.jldw\", %1.GCSL AS \"%1.GCSL\", "
                                  "%1.ZHDJ AS \"%1.ZHDJ\", %1.HJ AS \"%1.HJ\", ")
                       .arg(side, key);
    // xjbl example: y.HJ 200 and t.HJ 150 give (200-150)/200*100 = 25. A zero or null control
    // amount gives 0 instead of a division by zero, and a null bidder amount counts as 0.
    return columns + QStringLiteral("t.isFS AS \"t.isFS\", t.isXGSL AS \"t.isXGSL\", "
                                    "t.isXMTZDiff AS \"t.isXMTZDiff\", t.jl AS \"t.jl\", "
                                    "iif(ifnull(y.HJ,0)=0, 0, (y.HJ-ifnull(t.HJ,0))/y.HJ*100) AS xjbl, "
                                    "(ifnull(y.JLDW,'')<>ifnull(t.JLDW,'')) AS isJLDWDiff");
}

QString ViewCondition(ItemTable table, ComparisonView view)
{
    switch (view) {
    case ComparisonView::All:
        return {};
    case ComparisonView::Problems:
        // In the problem view, measure items also show rows flagged isFS; bill items do not test
        // isFS.
        return table == ItemTable::BillItems
                   ? QStringLiteral(" AND (t.isXGSL<>0 OR t.isXMTZDiff<>0)")
                   : QStringLiteral(" AND (t.isFS<>0 OR t.isXGSL<>0 OR t.isXMTZDiff<>0)");
    case ComparisonView::ChangedQuantity:
        return QStringLiteral(" AND t.isXGSL<>0");
    case ComparisonView::ChangedName:
        return QStringLiteral(" AND t.isXMTZDiff<>0");
    }
    return {};
}

// Bill items pair only when the bidder's division is the counterpart of the control item's: an item
// linked by hand into another division shows up nowhere but in the counts.
QString PairJoin(ItemTable table)
{
    // For bill items this fragment starts with the xmtzDiff column, which is why the select list
    // before it ends with a comma. The FB join keeps only pairs whose bidder division has the
    // control item's division as its DYID.
    if (table == ItemTable::BillItems)
        return QStringLiteral(
            ", ifnull(y.XMTZ1,'')<>ifnull(t.XMTZ1,'') AS xmtzDiff FROM FBFX t "
            "JOIN FBFX y ON t.DYID=y.QDID JOIN FB tf ON tf.FBID=t.FBID AND tf.DYID=y.FBID ");
    return QStringLiteral(" FROM DECS t JOIN DECS y ON t.DYID=y.CSID ");
}

} // namespace

BoundSql ComparisonQuery(ItemTable table, const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                         ComparisonView view)
{
    Q_UNUSED(context);
    // The node filter applies to the control side y and starts at ?2, because ?1 is the bidder.
    const BoundSql inNode = ControlRowsInNode(node, QStringLiteral("y"), 2);
    BoundSql query{QStringLiteral("SELECT ") + PairColumns(table) + PairJoin(table) +
                       QStringLiteral("WHERE t.TBRID=?1 AND t.DYID<>0 AND ") + inNode.sql +
                       ViewCondition(table, view) + QStringLiteral(" ORDER BY y.") + KeyColumn(table),
                   {bidder}};
    query.params += inNode.params;
    return query;
}

BoundSql UnmatchedBidderRowsQuery(ItemTable table, const ReviewContext& context, qint64 bidder,
                                  const ReviewNode& node)
{
    // T's rows are placed in the node through T's own structure. Below project level, the filter
    // binds ?2 to the bidder again and ?3 to the node key.
    const BoundSql inNode = BidderRowsInNode(node, bidder, QStringLiteral("t"), 2);
    const QString blank = table == ItemTable::BillItems
                              ? BlankCodeCondition(context.reviewBlankCodeItems, QStringLiteral("t"))
                              : QString();
    BoundSql query{QStringLiteral("SELECT t.* FROM %1 t WHERE t.TBRID=?1 AND t.DYID=0%2 AND %3 ORDER BY t.%4")
                       .arg(TableName(table), blank, inNode.sql, KeyColumn(table)),
                   {bidder}};
    query.params += inNode.params;
    return query;
}

BoundSql UnmatchedControlRowsQuery(ItemTable table, const ReviewContext& context, qint64 bidder,
                                   const ReviewNode& node)
{
    // ?1 and ?2 are the bidder and the control price, so the node filter starts at ?3.
    const BoundSql inNode = ControlRowsInNode(node, QStringLiteral("y"), 3);
    const QString blank = table == ItemTable::BillItems
                              ? BlankCodeCondition(context.reviewBlankCodeItems, QStringLiteral("y"))
                              : QString();
    // Each control row is probed for any row of T linked to it. Measure rows take no blank-code
    // condition.
    BoundSql query{QStringLiteral("SELECT y.* FROM %1 y WHERE y.TBRID=?2%2 AND %3 AND NOT EXISTS "
                                  "(SELECT 1 FROM %1 t WHERE t.TBRID=?1 AND t.DYID=y.%4) ORDER BY y.%4")
                       .arg(TableName(table), blank, inNode.sql, KeyColumn(table)),
                   {bidder, context.control}};
    query.params += inNode.params;
    return query;
}

} // namespace bidreview::review
