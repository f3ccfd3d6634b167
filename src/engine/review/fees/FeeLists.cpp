/*
 * Builds the parameterised SQL for the comparison and unmatched-row lists of the fee pages. A
 * comparison pairs each control-price row A with the bidder's row B through PartnerJoin, which
 * requires the two rows to lie in linked unit projects. The review node narrows the rows through a
 * fragment from ControlRowsInNode or BidderRowsInNode, and WithNode appends that fragment's
 * parameters after the query's own. On the fee page, the DWGCF tax rows are added by UNION ALL;
 * they pair by name within linked unit projects instead of by DYID.
 */
#include "review/fees/FeeLists.h"

#include "review/fees/FeeNames.h"

namespace bidreview::review {

namespace {

// Bidder row B of table %1 partnering control row A: linked to it and lying in a unit project of T
// linked to A's unit project. ?1 the bidder.
QString PartnerJoin(const QString& table, const QString& link)
{
    // A LEFT JOIN keeps a control row without a partner, with NULL B columns. B must also lie in a
    // DWGC row of the bidder whose DYID is A's unit project, so a link across unlinked unit
    // projects is not shown.
    return QStringLiteral(" LEFT JOIN %1 B ON B.TBRID=?1 AND %2 AND B.DWGCID IN "
                          "(SELECT DWGCID FROM DWGC WHERE TBRID=?1 AND DYID=A.DWGCID)")
        .arg(table, link);
}

// ?1 the bidder, ?2 the control price, ?3 the tax row's name, ?4 on: the node.
QString FeeRows(const QString& inNode)
{
    // isTax 0 tags this branch, so callers can tell a GFID apart from a DWGCF ID with the same
    // number.
    return QStringLiteral("SELECT A.GFID, A.XH, A.XMMC, A.FL, A.JE, A.JSBF, A.DWGCID, B.GFID AS TGFID, "
                          "B.XH AS TXH, B.XMMC AS TXMMC, B.FL AS TFL, B.JE AS TJE, B.JSBF AS TJSBF, B.DYID, "
                          "B.isLowBZ, 0 AS isTax FROM GF A") +
           PartnerJoin(QStringLiteral("GF"), QStringLiteral("B.DYID=A.GFID")) +
           QStringLiteral(" WHERE A.TBRID=?2 AND ") + inNode;
}

// A bidder's tax row is never linked by DYID: it follows its unit project's link.
QString TaxRows(const QString& inNode)
{
    // The columns are positional and take the names of the fee branch in the union. DYID is always
    // 0, and isLowBZ is computed: 0 without a partner, otherwise whether the rates differ. IS NOT
    // treats two NULL rates as equal.
    return QStringLiteral(
               "SELECT A.ID, A.XH, A.XMMC, A.FL, A.JE, A.JSBF, A.DWGCID, B.ID, B.XH, B.XMMC, B.FL, "
               "B.JE, B.JSBF, 0, iif(B.ID IS NULL, 0, B.FL IS NOT A.FL), 1 FROM DWGCF A") +
           PartnerJoin(QStringLiteral("DWGCF"), QStringLiteral("B.XMMC=?3")) +
           QStringLiteral(" WHERE A.TBRID=?2 AND A.XMMC=?3 AND ") + inNode;
}

// Page 2 and 3 rows: other items of the control price with the bidder's partner; `names` picks the
// control rows (and the partners) with or without the service fee.
QString OtherItemRows(const QString& inNode, const QString& names, const QString& extraColumns)
{
    // extraColumns is spliced in just before FROM, so it must begin with a comma; `names` filters
    // both A and its partner B.
    return QStringLiteral("SELECT A.QTID, A.XH, A.XMMC, A.JE, A.LX, A.DWGCID, B.QTID AS TQTID, B.XH AS TXH, "
                          "B.XMMC AS TXMMC, B.JE AS TJE, B.LX AS TLX, B.DYID, B.isLowBZ, 0 AS isTax") +
           extraColumns + QStringLiteral(" FROM QTXM A") +
           PartnerJoin(QStringLiteral("QTXM"), QStringLiteral("B.DYID=A.QTID AND B.XMMC ") + names) +
           QStringLiteral(" WHERE A.TBRID=?2 AND A.XMMC ") + names + QStringLiteral(" AND ") + inNode;
}

// %1 is the partner key column; it is NULL exactly when no bidder row joined.
const QString kProblems = QStringLiteral(" WHERE isLowBZ<>0 OR %1 IS NULL");

// The head parameters come first and the node fragment's parameters follow them, in that order.
BoundSql WithNode(QString sql, const store::SqlParams& head, const BoundSql& inNode)
{
    BoundSql query{std::move(sql), head};
    query.params += inNode.params;
    return query;
}

} // namespace

BoundSql FeeComparisonQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                            bool problemsOnly)
{
    // The node fragment is built to follow the three head values, as the ?4 note on FeeRows
    // states.
    const BoundSql inNode = ControlRowsInNode(node, QStringLiteral("A"), 4, false);
    // The node text appears in both branches, while its parameters are appended only once.
    const QString rows = FeeRows(inNode.sql) + QStringLiteral(" UNION ALL ") + TaxRows(inNode.sql);
    // problemsOnly filters the whole union from outside, so it applies to tax rows too. Ordering
    // by isTax puts every fee row before the tax rows, each group by ID.
    return WithNode(QStringLiteral("SELECT * FROM (") + rows + QLatin1Char(')') +
                        (problemsOnly ? kProblems.arg(QStringLiteral("TGFID")) : QString()) +
                        QStringLiteral(" ORDER BY isTax, GFID"),
                    {bidder, context.control, TaxRowName()}, inNode);
}

BoundSql OtherItemComparisonQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                  bool problemsOnly)
{
    const BoundSql inNode = ControlRowsInNode(node, QStringLiteral("A"), 4, false);
    // Unlike the fee comparison there is no tax branch, and `IS NOT ?3` removes the service fee
    // from both the control rows and their partners.
    return WithNode(QStringLiteral("SELECT * FROM (") +
                        OtherItemRows(inNode.sql, QStringLiteral("IS NOT ?3"), QString()) + QLatin1Char(')') +
                        (problemsOnly ? kProblems.arg(QStringLiteral("TQTID")) : QString()) +
                        QStringLiteral(" ORDER BY QTID"),
                    {bidder, context.control, ServiceFeeName()}, inNode);
}

BoundSql ServiceFeeQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node)
{
    // This query has four head values, including the limit as ?4, so the fragment is built one
    // position later than in the comparisons.
    const BoundSql inNode = ControlRowsInNode(node, QStringLiteral("A"), 5, false);
    // The percentage as ServiceFeePercent computes it.
    const QString percent =
        QStringLiteral("iif(ifnull(A.FBZJ,0)>0 AND B.QTID IS NOT NULL, ifnull(B.JE,0)/A.FBZJ*100, 0)");
    // %1 is spliced twice, as BFB and inside overLimit. Example: TJE 3 with FBZJ 100 gives BFB 3,
    // which is above the limit of 2, so overLimit is true; with no partner or no positive FBZJ the
    // percentage is 0.
    const QString extra = QStringLiteral(", A.FBZJ, %1 AS BFB, (%1 > ?4) AS overLimit").arg(percent);
    // There is no problemsOnly filter here: every service fee row of the node is listed.
    return WithNode(OtherItemRows(inNode.sql, QStringLiteral("=?3"), extra) +
                        QStringLiteral(" ORDER BY A.QTID"),
                    {bidder, context.control, ServiceFeeName(), kServiceFeeLimitPercent}, inNode);
}

BoundSql UnmatchedBidderFeesQuery(FeePage page, const ReviewContext& context, qint64 bidder,
                                  const ReviewNode& node)
{
    // context is not needed, because bidder rows are found by TBRID alone and the node filter is
    // built from the bidder's own structure.
    Q_UNUSED(context);
    if (page == FeePage::Fees) {
        const BoundSql inNode = BidderRowsInNode(node, bidder, QStringLiteral("t"), 2, false);
        return WithNode(
            QStringLiteral("SELECT t.* FROM GF t WHERE t.TBRID=?1 AND t.DYID=0 AND %1 ORDER BY t.GFID")
                .arg(inNode.sql),
            {bidder}, inNode);
    }
    const BoundSql inNode = BidderRowsInNode(node, bidder, QStringLiteral("t"), 3, false);
    // As on the page 2 comparison, the service fee rows are excluded, and IS NOT keeps rows whose
    // XMMC is NULL.
    return WithNode(
        QStringLiteral("SELECT t.* FROM QTXM t WHERE t.TBRID=?1 AND t.DYID=0 AND t.XMMC IS NOT ?2 "
                       "AND %1 ORDER BY t.QTID")
            .arg(inNode.sql),
        {bidder, ServiceFeeName()}, inNode);
}

BoundSql UnmatchedControlFeesQuery(FeePage page, const ReviewContext& context, qint64 bidder,
                                   const ReviewNode& node)
{
    if (page == FeePage::Fees) {
        const BoundSql inNode = ControlRowsInNode(node, QStringLiteral("y"), 3, false);
        // A control row counts as unmatched only when no bidder row's DYID points to it, in
        // whatever unit project that row lies. PartnerJoin in the comparison also checks the unit
        // project.
        return WithNode(
            QStringLiteral("SELECT y.* FROM GF y WHERE y.TBRID=?2 AND %1 AND NOT EXISTS "
                           "(SELECT 1 FROM GF t WHERE t.TBRID=?1 AND t.DYID=y.GFID) ORDER BY y.GFID")
                .arg(inNode.sql),
            {bidder, context.control}, inNode);
    }
    const BoundSql inNode = ControlRowsInNode(node, QStringLiteral("y"), 4, false);
    return WithNode(
        QStringLiteral("SELECT y.* FROM QTXM y WHERE y.TBRID=?2 AND y.XMMC IS NOT ?3 AND %1 AND NOT "
                       "EXISTS (SELECT 1 FROM QTXM t WHERE t.TBRID=?1 AND t.DYID=y.QTID) "
                       "ORDER BY y.QTID")
            .arg(inNode.sql),
        {bidder, context.control, ServiceFeeName()}, inNode);
}

} // namespace bidreview::review
