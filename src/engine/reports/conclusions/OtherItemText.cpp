/*
 * Reports, per bidder, the QTXM items whose amount is below the amount of the linked control-price
 * row, then stores that text in qtxm_bz through StoreConclusion.
 */
#include "reports/conclusions/OtherItemText.h"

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

QString OtherItemText(store::Database& db, qint64 bidder)
{
    // The inner join on DYID drops items that have no counterpart. Missing amounts count as 0 on
    // both sides, so a blank bidder amount set against a control amount of 100 is listed. Equal
    // amounts are not listed.
    store::RowSet rows =
        db.query(QStringLiteral("SELECT ") + UnitPathExpression() +
                     QStringLiteral(", t.XMMC, t.JE, c.JE FROM QTXM t JOIN QTXM c ON c.QTID=t.DYID") +
                     UnitPathJoins(QStringLiteral("t")) +
                     QStringLiteral(" WHERE t.TBRID=?1 AND ifnull(c.JE,0)>ifnull(t.JE,0) ORDER BY t.QTID"),
                 {bidder});
    // The columns are 0 path, 1 XMMC, 2 the bidder's JE and 3 the control JE. The path is joined
    // straight to the name with no separator.
    return Headed(u"暂列金额不符：", NumberedLines(rows, [](const store::RowSet& r) -> QString {
                      return r.value(0).toString() + r.value(1).toString() + QStringLiteral(" 为 ") +
                             StoredNumber(r.value(2)) + QStringLiteral(" 低于控制价 ") +
                             StoredNumber(r.value(3));
                  }));
}

void BuildOtherItemText(store::Database& db, int method, qint64 bidder)
{
    StoreConclusion(db, method, bidder, QStringLiteral("qtxm_bz"),
                    [&](qint64 t) { return OtherItemText(db, t); });
}

} // namespace bidreview::reports
