/*
 * Builds a bidder's statutory-fee and tax mismatch conclusion and stores it in gfsj_bz through
 * StoreConclusion. One query covers the GF fees flagged isLowBZ, joined to their linked
 * control-price fee. Another covers the DWGCF tax rows whose rate differs from the linked
 * control-price unit project's. Both render through RateLine, are numbered separately, and are
 * concatenated under one heading.
 */
#include "reports/conclusions/FeeTaxText.h"

#include "review/common/ConclusionText.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::reports {

using review::Headed;
using review::NumberedLines;
using review::StoreConclusion;
using review::StoredNumber;
using review::UnitPathExpression;
using review::UnitPathJoins;

namespace {

// Columns: 0 is the unit path, 1 the name, 2 the bidder's rate and 3 the control price's rate,
// each rate formatted by StoredNumber.
QString RateLine(const store::RowSet& rows)
{
    return rows.value(0).toString() + rows.value(1).toString() + QStringLiteral(" 为 ") +
           StoredNumber(rows.value(2)) + QStringLiteral(" 不符合控制价 ") + StoredNumber(rows.value(3));
}

QString FeeLines(store::Database& db, qint64 bidder)
{
    // The inner JOIN leaves out a flagged fee whose DYID matches no GF row.
    store::RowSet rows =
        db.query(QStringLiteral("SELECT ") + UnitPathExpression() +
                     QStringLiteral(", t.XMMC, t.FL, c.FL FROM GF t JOIN GF c ON c.GFID=t.DYID") +
                     UnitPathJoins(QStringLiteral("t")) +
                     QStringLiteral(" WHERE t.TBRID=?1 AND t.isLowBZ<>0 ORDER BY t.GFID"),
                 {bidder});
    return NumberedLines(rows, RateLine);
}

// A unit project with several control-price tax rows is named once, with the first differing one.
QString TaxLines(store::Database& db, qint64 bidder)
{
    // ifnull makes a null rate equal to 0, so null against 0 is no difference, and u.DYID>0
    // requires a linked unit project. The subquery repeats the EXISTS condition, so cfl is never
    // null for a returned row. For example, with control rows of 9 and 3.41 and a bidder rate of
    // 3.41, one line names 9.
    store::RowSet rows =
        db.query(QStringLiteral("SELECT ") + UnitPathExpression() +
                     QStringLiteral(
                         ", t.XMMC, t.FL, (SELECT c.FL FROM DWGCF c WHERE c.DWGCID=u.DYID AND c.XMMC='税金' "
                         "AND ifnull(c.FL,0)<>ifnull(t.FL,0) ORDER BY c.ID LIMIT 1) AS cfl FROM DWGCF t") +
                     UnitPathJoins(QStringLiteral("t")) +
                     QStringLiteral(
                         " WHERE t.TBRID=?1 AND t.XMMC='税金' AND u.DYID>0 AND EXISTS (SELECT 1 FROM DWGCF c "
                         "WHERE c.DWGCID=u.DYID AND c.XMMC='税金' AND ifnull(c.FL,0)<>ifnull(t.FL,0)) "
                         "ORDER BY t.ID"),
                 {bidder});
    return NumberedLines(rows, RateLine);
}

} // namespace

QString FeeTaxText(store::Database& db, qint64 bidder)
{
    // The fee and tax lines are concatenated without a separator, and the tax numbering restarts
    // from 1.
    return Headed(u"规费、税金与控制价不符合：", FeeLines(db, bidder) + TaxLines(db, bidder));
}

void BuildFeeTaxText(store::Database& db, int method, qint64 bidder)
{
    StoreConclusion(db, method, bidder, QStringLiteral("gfsj_bz"),
                    [&](qint64 t) { return FeeTaxText(db, t); });
}

} // namespace bidreview::reports
