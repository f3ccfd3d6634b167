/*
 * Recomputes every non-control bidder's deviation totals with two UPDATEs inside one unit of work.
 * The first sums the marked deviation amounts of the FBFX and DECS rows into XMCSPCJE. The second
 * derives BZJPCJE from that fresh XMCSPCJE and QTPCJE, so the order of the two statements matters.
 */
#include "review/deviation/DeviationTotals.h"

#include "core/NumberText.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

// The marked deviation of one table of the bidder TBR.TBRID against non-main control items.
QString MarkedDeviationSql(const QString& table, const QString& key)
{
    // The self-join finds each row's counterpart y through DYID against the key column and keeps
    // it only when it belongs to a TBR row with IsYSZJ set and iszyxm is 0; coalesce gives 0 to a
    // bidder with no such rows.
    return QStringLiteral("(SELECT coalesce(sum(t.PCJE),0) FROM %1 t JOIN %1 y ON y.%2=t.DYID "
                          "WHERE t.TBRID=TBR.TBRID AND t.isBHLBJ<>0 AND y.iszyxm=0 AND y.TBRID IN "
                          "(SELECT TBRID FROM TBR WHERE IsYSZJ<>0))")
        .arg(table, key);
}

} // namespace

void ComputeDeviationTotals(store::Database& db, double bondCoefficient)
{
    store::UnitOfWork work(db);
    db.execute(QStringLiteral("UPDATE TBR SET XMCSPCJE=") +
               MarkedDeviationSql(QStringLiteral("FBFX"), QStringLiteral("QDID")) + QLatin1Char('+') +
               MarkedDeviationSql(QStringLiteral("DECS"), QStringLiteral("CSID")) +
               QStringLiteral(" WHERE IsYSZJ=0"));
    // Runs after the first UPDATE so it reads the XMCSPCJE just written, and the coefficient is
    // bound as ?1 rather than spliced into the text.
    db.execute(
        QStringLiteral("UPDATE TBR SET BZJPCJE=(coalesce(XMCSPCJE,0)+coalesce(QTPCJE,0))*?1 WHERE IsYSZJ=0"),
        {core::CutToFifteenDigits(bondCoefficient)});
    work.commit();
}

} // namespace bidreview::review
