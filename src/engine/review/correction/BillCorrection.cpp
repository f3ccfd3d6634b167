#include "review/correction/BillCorrection.h"

#include "core/EngineError.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::review {

namespace {

// A rate-priced measure without a rate keeps its stated amount: rate x base would leave it empty.
const QString kRateRule =
    QStringLiteral("CASE WHEN coalesce(FLCS.FL,0)=0 THEN FLCS.JE ELSE round(FLCS.FL/100.0*s.base,2) END");

void RecalculateRateMeasures(store::Database& db, qint64 bidder)
{
    db.execute(QStringLiteral("UPDATE FLCS SET XZJE=") + kRateRule +
                   QStringLiteral(" FROM (SELECT FBID AS id, total(XZJE) AS base FROM FBFX WHERE TBRID=?1 "
                                  "GROUP BY FBID) s WHERE FLCS.TBRID=?1 AND FLCS.FBID<>0 AND FLCS.FBID=s.id"),
               {bidder});
    db.execute(QStringLiteral("UPDATE FLCS SET XZJE=") + kRateRule +
                   QStringLiteral(" FROM (SELECT DWGCID AS id, total(XZJE) AS base FROM FBFX WHERE TBRID=?1 "
                                  "GROUP BY DWGCID) s WHERE FLCS.TBRID=?1 AND coalesce(FLCS.FBID,0)=0 "
                                  "AND FLCS.DWGCID=s.id"),
               {bidder});
}

// Quantity times price of two huge numbers is no amount: a stored infinity would print as "INF" in every
// table after it. Refused with the item, and the bidder's correction rolls back.
void RefuseOverflow(store::Database& db, qint64 bidder)
{
    store::RowSet rows = db.query(QStringLiteral("SELECT XMBM, XMMC, GCSL, ZHDJ FROM FBFX WHERE TBRID=?1 "
                                                 "AND XZJE IS NOT NULL AND NOT abs(XZJE) < 1e308 LIMIT 1"),
                                  {bidder});
    if (rows.atEnd())
        return;
    throw core::EngineError(
        QStringLiteral("投标人 %1 的清单项目“%2 %3”的工程量 %4 与单价 %5 之积超出数值范围，无法修正")
            .arg(bidder)
            .arg(rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                 rows.value(3).toString()));
}

} // namespace

void CorrectItemRows(store::Database& db, qint64 bidder, bool recalculateAll)
{
    db.execute(QStringLiteral("UPDATE FBFX SET XZJE=round(GCSL*ZHDJ+0.000001,2) WHERE TBRID=?1"), {bidder});
    RefuseOverflow(db, bidder);
    db.execute(QStringLiteral("UPDATE FLCS SET XZJE=JE WHERE TBRID=?1"), {bidder});
    if (recalculateAll)
        RecalculateRateMeasures(db, bidder);
}

} // namespace bidreview::review
