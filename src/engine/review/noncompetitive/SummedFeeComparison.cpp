/*
 * Builds the summed non-competitive fee comparison as one CTE statement. GroupsOf chooses the
 * grouping expressions for the scope. SumsOf sums both sides per group and normalised name.
 * PairsAndMissing pairs the two sides and adds unpaired control-price fee kinds.
 * SummedFeeComparisonQuery numbers and captions the result.
 */
#include "review/noncompetitive/SummedFeeComparison.h"

namespace bidreview::review {

namespace {

// How one scope groups the rows: the bidder row's group and the control-price group it is linked to,
// the control-price row's group, and the caption of a control-price group r.g.
struct ScopeGroups
{
    QString bidderGroup;
    QString bidderLink;
    QString controlGroup;
    QString captionJoins;
    QString caption;
};

ScopeGroups GroupsOf(FeeCompareScope scope)
{
    switch (scope) {
    case FeeCompareScope::UnitProject:
        return {QStringLiteral("f.DWGCID"), QStringLiteral("(SELECT DYID FROM DWGC WHERE DWGCID=f.DWGCID)"),
                QStringLiteral("f.DWGCID"),
                QStringLiteral(" LEFT JOIN DWGC u ON u.DWGCID=r.g LEFT JOIN GCXM s ON s.DXGCID=u.DXGCID"),
                QStringLiteral("ifnull(s.XMMC,'') || ' --> ' || ifnull(u.DWGCMC,'')")};
    case FeeCompareScope::SingleProject:
        return {QStringLiteral("f.DXGCID"), QStringLiteral("(SELECT DYID FROM GCXM WHERE DXGCID=f.DXGCID)"),
                QStringLiteral("f.DXGCID"), QStringLiteral(" LEFT JOIN GCXM s ON s.DXGCID=r.g"),
                QStringLiteral("ifnull(s.XMMC,'')")};
    case FeeCompareScope::WholeProject:
        break;
    }
    // For the whole project every grouping expression is the constant 0, so all rows form one
    // group that pairs with itself, and the caption is an empty string.
    return {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString(), QStringLiteral("''")};
}

// ?1 the bidder, ?2 the control price, ?3 the decimals.
QString SumsOf(const ScopeGroups& groups)
{
    const QString name = NormalisedFeeNameSql(QStringLiteral("f.XMMC"));
    // The bidder side groups by positions 1 and 3 (g, mc), while link is taken per g. For example,
    // bidder rows "文明施工费" 100 and "文明施工" 50 in one group both normalise to "文明施工" and sum to 150.
    return QStringLiteral("t AS (SELECT %1 AS g, %2 AS link, %3 AS mc, round(sum(f.JE), ?3) AS je "
                          "FROM FLCS f WHERE f.TBRID=?1 GROUP BY 1, 3), "
                          "y AS (SELECT %4 AS g, %3 AS mc, round(sum(f.JE), ?3) AS je "
                          "FROM FLCS f WHERE f.TBRID=?2 GROUP BY 1, 2)")
        .arg(groups.bidderGroup, groups.bidderLink, name, groups.controlGroup);
}

QString PairsAndMissing()
{
    // Names pair when they are equal or differ by a trailing "费", and only bidder names of a
    // non-competitive kind are kept. In the UNION ALL, a control-price fee kind with no pair in
    // its group comes back once with null bidder values and isMissing 1.
    return QStringLiteral("pairs AS (SELECT t.link AS g, t.mc AS tmc, t.je AS tje, y.mc AS ymc, y.je AS yje "
                          "FROM t JOIN y ON y.g=t.link AND (y.mc=t.mc OR y.mc=t.mc || '费' OR "
                          "t.mc=y.mc || '费') WHERE %1), "
                          "r AS (SELECT g, tmc, tje, ymc, yje, (tje < yje) AS islowbz, 0 AS isMissing "
                          "FROM pairs UNION ALL SELECT y.g, NULL, NULL, y.mc, y.je, 0, 1 FROM y WHERE %2 "
                          "AND NOT EXISTS (SELECT 1 FROM pairs p WHERE p.g=y.g AND p.ymc=y.mc))")
        .arg(IsNonCompetitiveFeeSql(QStringLiteral("t.mc")), IsNonCompetitiveFeeSql(QStringLiteral("y.mc")));
}

} // namespace

BoundSql SummedFeeComparisonQuery(const ReviewContext& context, qint64 bidder, FeeCompareScope scope,
                                  int decimals)
{
    const ScopeGroups groups = GroupsOf(scope);
    // Within a group, rows are ordered by the bidder's name, or the control price's when the
    // bidder's is null. On equal names, paired rows (isMissing 0) come before missing ones.
    const QString order = groups.caption + QStringLiteral(", r.g, ifnull(r.tmc, r.ymc), r.isMissing");
    // row_number uses the same order as ORDER BY RowNo, so RowNo matches display order. Joining
    // TBR on ?1 means a bidder without a TBR row yields no rows.
    return {QStringLiteral("WITH ") + SumsOf(groups) + QStringLiteral(", ") + PairsAndMissing() +
                QStringLiteral(" SELECT row_number() OVER (ORDER BY %1) AS RowNo, b.TBRID, b.TBR, "
                               "r.tmc AS TXMMC, r.tje AS TJE, r.ymc AS XMMC, r.yje AS JE, r.g AS GroupID, "
                               "%2 AS GroupName, r.islowbz, r.isMissing FROM r JOIN TBR b ON b.TBRID=?1%3 "
                               "ORDER BY RowNo")
                    .arg(order, groups.caption, groups.captionJoins),
            {bidder, context.control, decimals}};
}

} // namespace bidreview::review
