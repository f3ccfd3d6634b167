/*
 * Lists, per bidder, the bill items whose quantity carries the changed mark, showing the control
 * price's quantity next to the bidder's. BuildQuantityChangeText stores the text in xgsl_bz
 * through StoreConclusion.
 */
#include "reports/conclusions/QuantityChangeText.h"

#include "review/common/ConclusionLines.h"
#include "review/common/ConclusionText.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::reports {

using review::DivisionPathExpression;
using review::Headed;
using review::ItemPathJoins;
using review::NumberedLines;
using review::StoreConclusion;
using review::StoredNumber;

QString QuantityChangeText(store::Database& db, qint64 bidder)
{
    // Rows are selected only by isXGSL on the bidder's own row. The LEFT JOIN only fetches the
    // counterpart's GCSL, which stays empty when DYID links to nothing.
    store::RowSet rows = db.query(
        QStringLiteral("SELECT ") + DivisionPathExpression() +
            QStringLiteral(", t.XMBM, t.XMMC, c.GCSL, t.GCSL FROM FBFX t LEFT JOIN FBFX c ON c.QDID=t.DYID") +
            ItemPathJoins(QStringLiteral("t")) +
            QStringLiteral(" WHERE t.TBRID=?1 AND t.isXGSL<>0 ORDER BY t.QDID"),
        {bidder});
    // Column 3 is the counterpart's quantity and column 4 the bidder's, so each line reads the old
    // value first and the new value second.
    return Headed(u"修改数量：", NumberedLines(rows, [](const store::RowSet& r) -> QString {
                      return r.value(0).toString() + QStringLiteral("->") + r.value(1).toString() +
                             QStringLiteral("   ") + r.value(2).toString() + QStringLiteral(" 修改数量 ") +
                             StoredNumber(r.value(3)) + QStringLiteral(" 为 ") + StoredNumber(r.value(4));
                  }));
}

void BuildQuantityChangeText(store::Database& db, int method, qint64 bidder)
{
    // The bidder defaults to kAllBidders, which makes StoreConclusion walk the whole batch.
    StoreConclusion(db, method, bidder, QStringLiteral("xgsl_bz"),
                    [&](qint64 t) { return QuantityChangeText(db, t); });
}

} // namespace bidreview::reports
