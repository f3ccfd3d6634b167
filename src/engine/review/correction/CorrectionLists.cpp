/*
 * Builds the parameterised SQL for each list on the correction screen. CorrectionListQuery
 * dispatches on the list kind. Lists limited to the selected review node go through InNode, which
 * appends the node condition from BidderRowsInNode after the bidder bound at ?1. Each select
 * returns the row key first, then the stated and corrected amounts, their difference CE and the
 * isDiff flag.
 */
#include "review/correction/CorrectionLists.h"

#include "core/EvaluationParameters.h"
#include "review/status/RejectionCode.h"

namespace bidreview::review {

namespace {

using namespace Qt::StringLiterals;

// The statement's own ?1 is the bidder; the node's condition follows from ?2.
BoundSql InNode(const QString& select, const CorrectionListRequest& r, bool hasDivision, const QString& order)
{
    // Numbering starts at ?2 because ?1 is already the bidder. The node's params are appended
    // after it, so their order must match their numbers.
    const BoundSql inNode = BidderRowsInNode(r.node, r.bidder, u"t"_s, 2, hasDivision);
    // order may carry an extra filter ahead of ORDER BY, as BillItems does when problemsOnly is
    // set.
    BoundSql query{select + u" WHERE t.TBRID=?1 AND "_s + inNode.sql + order, {r.bidder}};
    query.params += inNode.params;
    return query;
}

BoundSql BillItems(const CorrectionListRequest& r)
{
    // Only bill items pass hasDivision true. With problemsOnly, the filter t.HJ<>t.XZJE also drops
    // rows whose amounts agree or are NULL.
    return InNode(
        u"SELECT t.QDID, t.XMBM, t.XMMC, t.XMTZ, t.JLDW, t.GCSL, t.ZHDJ, t.HJ, t.XZJE, t.HJ-t.XZJE AS CE, "
        "coalesce(t.HJ<>t.XZJE,0) AS isDiff FROM FBFX t"_s,
        r, true, (r.problemsOnly ? u" AND t.HJ<>t.XZJE"_s : QString()) + u" ORDER BY t.QDID"_s);
}

// The control price's single project the node lies in, as a condition on a bidder's single project.
QString SingleProjectOfNode(const ReviewNode& node)
{
    switch (node.level) {
    case NodeLevel::SingleProject:
        return u"g.DYID=?2"_s;
    case NodeLevel::UnitProject:
        return u"g.DYID=(SELECT DXGCID FROM DWGC WHERE DWGCID=?2)"_s;
    case NodeLevel::Division:
        return u"g.DYID=(SELECT DXGCID FROM FB WHERE FBID=?2)"_s;
    case NodeLevel::Project:
        break;
    }
    // At project level there is no single-project condition. "?2=?2" keeps ?2 in the statement, so
    // the same two parameters bind at every level.
    return u"?2=?2"_s;
}

BoundSql UnitProjects(const CorrectionListRequest& r)
{
    // Unit projects are reached through the bidder's single projects whose DYID matches the node's
    // single project; ?2 is the node key.
    return {
        u"SELECT t.DWGCID, t.XH, t.DWGCMC, t.GCZJ, t.XZJE, t.GCZJ-t.XZJE AS CE, coalesce(t.GCZJ<>t.XZJE,0) "
        "AS isDiff FROM DWGC t WHERE t.TBRID=?1 AND t.DXGCID IN (SELECT g.DXGCID FROM GCXM g WHERE "
        "g.TBRID=?1 "
        "AND "_s +
            SingleProjectOfNode(r.node) + u") ORDER BY t.DYID, t.DWGCID"_s,
        {r.bidder, r.node.key}};
}

BoundSql Bidders(const CorrectionListRequest& r)
{
    // fjtb is true for a bidder whose FBLX equals the arithmetic-correction code. Only rows with
    // IsYSZJ=0 are listed.
    QString sql =
        u"SELECT t.TBRID, (t.FBLX=?1) AS fjtb, t.TBR, t.GCZJ, t.XZJE, t.GCZJ-t.XZJE AS CE, "
        "coalesce(t.GCZJ<>t.XZJE,0) AS isDiff, t.ssxxzErrorCount, t.gcxmErrorCount, t.dxgcfErrorCount, "
        "t.dwgcfErrorCount FROM TBR t WHERE t.IsYSZJ=0"_s;
    // Under any method other than the comprehensive one, only bidders with FBLX at or above the
    // correction stage, or with FBLX 0, are kept.
    if (r.method != core::EvaluationParameters::kComprehensiveMethod)
        sql += u" AND (t.FBLX>=?1 OR t.FBLX=0)"_s;
    return {sql + u" ORDER BY t.TBRID"_s, {RejectionCode::ArithmeticCorrection}};
}

} // namespace

BoundSql CorrectionListQuery(const CorrectionListRequest& r)
{
    switch (r.list) {
    case CorrectionList::BillItems:
        return BillItems(r);
    case CorrectionList::SingleProjects:
        return {u"SELECT t.DXGCID, t.XH, t.XMMC, t.JE, t.XZJE, t.JE-t.XZJE AS CE, coalesce(t.JE<>t.XZJE,0) "
                u"AS isDiff "
                "FROM GCXM t WHERE t.TBRID=?1 ORDER BY t.DYID, t.DXGCID"_s,
                {r.bidder}};
    case CorrectionList::UnitProjects:
        return UnitProjects(r);
    case CorrectionList::FeeSummary:
        return InNode(u"SELECT t.ID, t.XH, t.XMMC, t.JSBF, t.FL, t.JE, t.XZJE, t.JE-t.XZJE AS CE, "
                      "coalesce(t.JE<>t.XZJE,0) AS isDiff FROM DWGCF t"_s,
                      r, false, u" ORDER BY t.DWGCID, t.ID"_s);
    case CorrectionList::Bidders:
        return Bidders(r);
    case CorrectionList::LabourAdjustment:
        // Labour adjustment rows are keyed by rowid and always report isDiff 0, because no
        // corrected amount is compared.
        return InNode(u"SELECT t.rowid AS ID, t.XH, t.XMMC, t.JSJC, t.FL, t.JE, 0 AS isDiff FROM RGFJC t"_s,
                      r, false, u" ORDER BY t.DWGCID, t.rowid"_s);
    }
    // Reached only for a value outside the enum, and yields an empty BoundSql.
    return {};
}

} // namespace bidreview::review
