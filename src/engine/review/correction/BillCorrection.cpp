#include "review/correction/BillCorrection.h"

#include "store/Database.h"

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

} // namespace

void CorrectItemRows(store::Database& db, qint64 bidder, bool recalculateAll)
{
    db.execute(QStringLiteral("UPDATE FBFX SET XZJE=round(GCSL*ZHDJ+0.000001,2) WHERE TBRID=?1"), {bidder});
    db.execute(QStringLiteral("UPDATE FLCS SET XZJE=JE WHERE TBRID=?1"), {bidder});
    if (recalculateAll)
        RecalculateRateMeasures(db, bidder);
}

} // namespace bidreview::review
