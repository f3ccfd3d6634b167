/*
 * Writes, on the control price's YSJG rows, what one bidder uses of each resource, and gives the
 * SQL for the drop derived from it. The three updates run in order: reset, per-row sums and link,
 * then repeats folded into their representatives.
 */
#include "review/consumption/MaterialConsumptionTotals.h"

#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

void ComputeMaterialConsumptionTotals(store::Database& db, qint64 control, qint64 bidder)
{
    store::UnitOfWork work(db);
    // YSHL is reset to SL on each run because the third update adds the repeats to it; without the
    // reset, every run would add them again.
    db.execute(QStringLiteral("UPDATE YSJG SET DYID=0, YSHL=SL, TBRHL=0 WHERE TBRID=?1"), {control});
    db.execute(
        QStringLiteral("UPDATE YSJG AS y SET "
                       "TBRHL=coalesce((SELECT sum(t.SL) FROM YSJG t WHERE t.TBRID=?2 AND t.DYID=y.CLID),0), "
                       "DYID=coalesce((SELECT min(t.CLID) FROM YSJG t WHERE t.TBRID=?2 AND t.DYID=y.CLID),0) "
                       "WHERE y.TBRID=?1"),
        {control, bidder});
    // The repeats of a key are summed into the representative of their own unit project only: the same
    // key in another unit project is another building's resource.
    const QString repeats = QStringLiteral(
        "FROM YSJG d WHERE d.TBRID=?1 AND d.isRepeat<>0 AND d.BZ=r.BZ AND d.DWGCID IS r.DWGCID");
    // The representative keeps its own link when it has one; otherwise it takes the first non-zero
    // link of its repeats, by CLID.
    db.execute(QStringLiteral("UPDATE YSJG AS r SET "
                              "YSHL=coalesce(r.YSHL,0)+(SELECT coalesce(sum(d.YSHL),0) %1), "
                              "TBRHL=coalesce(r.TBRHL,0)+(SELECT coalesce(sum(d.TBRHL),0) %1), "
                              "DYID=CASE WHEN coalesce(r.DYID,0)<>0 THEN r.DYID ELSE "
                              "coalesce((SELECT d.DYID %1 AND d.DYID<>0 ORDER BY d.CLID LIMIT 1),0) END "
                              "WHERE r.TBRID=?1 AND r.isRepeat=0 AND EXISTS (SELECT 1 %1)")
                   .arg(repeats),
               {control});
    work.commit();
}

QString ConsumptionDropSql(const QString& alias)
{
    const QString a = alias + QLatin1Char('.');
    // Example: YSHL 10 and TBRHL 8 give round(2/10*100,2) = 20.00; a bidder using more than the
    // control gives a negative value.
    return QStringLiteral("(CASE WHEN coalesce(%1YSHL,0)=0 THEN 0 ELSE "
                          "round((%1YSHL-coalesce(%1TBRHL,0))/%1YSHL*100,2) END)")
        .arg(a);
}

} // namespace bidreview::review
