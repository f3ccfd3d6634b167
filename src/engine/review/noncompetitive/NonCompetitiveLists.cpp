/*
 * Builds the grid queries for the 措施不可竞争费评审 pages over FLCS rows. These are the control price's
 * rows with their linked bidder rows, the bidder's marked shortfalls, and the bidder's live rate
 * shortfalls. The shortfall queries share a structure-path join (kPathJoins) through FB, DWGC and
 * GCXM.
 */
#include "review/noncompetitive/NonCompetitiveLists.h"

namespace bidreview::review {

namespace {

QString SideColumns(const QString& side)
{
    QString columns;
    // For side "Y" this yields `Y.CSID AS "Y.CSID", …` with a trailing ", ", so whatever follows
    // must continue the select list.
    for (const char* column : {"CSID", "FBID", "XMMC", "JSS", "JS", "FL", "JE"})
        columns += QStringLiteral("%1.%2 AS \"%1.%2\", ").arg(side, QString::fromLatin1(column));
    return columns;
}

// The path of a row aliased t through the joins of PathJoins: a row outside any division ends at its
// unit project.
const QString kPath = QStringLiteral("ifnull(s.XMMC,'') || '->' || ifnull(u.DWGCMC,'') || '->' || "
                                     "iif(f.FBID IS NULL, '', ifnull(f.FBMC,'') || '->')");
// A row inside a division takes its unit project from the division. A row outside any division
// uses its own DWGCID.
const QString kPathJoins = QStringLiteral(" LEFT JOIN FB f ON f.FBID=t.FBID LEFT JOIN DWGC u ON "
                                          "u.DWGCID=ifnull(f.DWGCID, t.DWGCID) LEFT JOIN GCXM s ON "
                                          "s.DXGCID=u.DXGCID");

} // namespace

BoundSql StructureFeeQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node)
{
    // ?1 to ?3 are already used by the statement, so the node filter is built with 4 and its
    // values are appended at 602.
    const BoundSql inNode = ControlRowsInNode(node, QStringLiteral("Y"), 4);
    // The LEFT JOIN keeps control rows with no linked bidder row, leaving the T columns null. A
    // control row linked from several T rows appears once per link.
    BoundSql query{
        QStringLiteral("SELECT ") + SideColumns(QStringLiteral("Y")) + SideColumns(QStringLiteral("T")) +
            QStringLiteral("T.isLowBZ AS \"T.islowbz\", ?3 AS DYXM FROM FLCS Y LEFT JOIN FLCS T ON "
                           "T.TBRID=?1 AND T.DYID=Y.CSID WHERE Y.TBRID=?2 AND ") +
            inNode.sql + QStringLiteral(" ORDER BY Y.CSID, T.CSID"),
        {bidder, context.control, QStringLiteral("选择项目")}};
    query.params += inNode.params;
    return query;
}

BoundSql FeeShortfallQuery(const ReviewContext& context, qint64 bidder)
{
    // The path here is built inline without kPath's trailing "->". The LEFT JOIN keeps marked rows
    // that have no counterpart.
    return {
        QStringLiteral("SELECT t.CSID, t.TBRID, b.TBR, t.FBID, t.DWGCID || '-' || t.FBID AS PathKey, "
                       "ifnull(s.XMMC,'') || '->' || ifnull(u.DWGCMC,'') || iif(f.FBID IS NULL, '', '->' || "
                       "ifnull(f.FBMC,'')) AS FBPath, t.XMMC, t.JS, t.FL, "
                       "t.JE, y.XMMC AS YXMMC, y.JS AS YJS, y.FL AS YFL, y.JE AS YJE FROM FLCS t "
                       "JOIN TBR b ON b.TBRID=t.TBRID LEFT JOIN FLCS y ON y.CSID=t.DYID AND y.TBRID=?2") +
            kPathJoins +
            QStringLiteral(" WHERE t.TBRID=?1 AND t.isLowBZ<>0 ORDER BY t.DWGCID, t.FBID, t.CSID"),
        {bidder, context.control}};
}

BoundSql RateShortfallQuery(const ReviewContext& context, qint64 bidder)
{
    // The inner join drops unlinked rows. A null FL on either side makes the comparison unknown,
    // so that row is left out.
    return {QStringLiteral("SELECT ") + kPath +
                QStringLiteral(" AS path, t.XMMC, t.FL, y.FL AS YFL FROM FLCS t JOIN FLCS y ON y.CSID=t.DYID "
                               "AND y.TBRID=?2") +
                kPathJoins + QStringLiteral(" WHERE t.TBRID=?1 AND t.FL < y.FL ORDER BY path, t.CSID"),
            {bidder, context.control}};
}

} // namespace bidreview::review
