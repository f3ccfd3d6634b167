/*
 * Refreshes the per-bidder difference counters that the fee review pages show on TBR. Each set of
 * counters is a single UPDATE with three bound values: the bidder, the control price and one
 * singled-out name. CountEach prepares that statement once and runs it for every bidder BiddersOf
 * yields for the given argument, all inside one unit of work. The public functions differ only in
 * the statement and the name they pass.
 */
#include "review/fees/FeeCounts.h"

#include "review/common/BatchBidders.h"
#include "review/fees/FeeNames.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

// ?1 the bidder, ?2 the control price, ?3 the name the statement singles out.
const QString kFeeCounts =
    QStringLiteral("UPDATE TBR SET "
                   "gfsjAddCount=(SELECT count(*) FROM GF t WHERE t.TBRID=?1 AND t.DYID=0),"
                   "gfsjLostCount=(SELECT count(*) FROM GF y WHERE y.TBRID=?2 AND NOT EXISTS "
                   "(SELECT 1 FROM GF t WHERE t.TBRID=?1 AND t.DYID=y.GFID)),"
                   "gfsjErrorCount=(SELECT count(*) FROM GF t WHERE t.TBRID=?1 AND t.isLowBZ<>0)"
                   "+(SELECT count(*) FROM DWGCF t JOIN DWGC tu ON tu.DWGCID=t.DWGCID "
                   "JOIN DWGCF y ON y.DWGCID=tu.DYID AND y.TBRID=?2 AND y.XMMC=?3 "
                   "WHERE t.TBRID=?1 AND t.XMMC=?3 AND y.FL IS NOT t.FL) "
                   "WHERE TBRID=?1");

// The same three counts on QTXM, with ?3 excluding the service fee rows from each of them; IS NOT
// keeps rows whose XMMC is NULL, which a plain <> would drop.
const QString kOtherItemCounts = QStringLiteral(
    "UPDATE TBR SET "
    "clgzfyljAddCount=(SELECT count(*) FROM QTXM t WHERE t.TBRID=?1 AND t.DYID=0 AND t.XMMC IS NOT ?3),"
    "clgzfyljLostCount=(SELECT count(*) FROM QTXM y WHERE y.TBRID=?2 AND y.XMMC IS NOT ?3 AND NOT EXISTS "
    "(SELECT 1 FROM QTXM t WHERE t.TBRID=?1 AND t.DYID=y.QTID)),"
    "clgzfyljErrorCount=(SELECT count(*) FROM QTXM t WHERE t.TBRID=?1 AND t.isLowBZ<>0 AND t.XMMC IS NOT ?3) "
    "WHERE TBRID=?1");

// Only a lost count: control-price service fee rows that no bidder row points to through DYID,
// stored as that page's error counter.
const QString kServiceFeeCounts = QStringLiteral(
    "UPDATE TBR SET "
    "zcbfwfErrorCount=(SELECT count(*) FROM QTXM y WHERE y.TBRID=?2 AND y.XMMC=?3 AND NOT EXISTS "
    "(SELECT 1 FROM QTXM t WHERE t.TBRID=?1 AND t.DYID=y.QTID)) "
    "WHERE TBRID=?1");

// One prepared statement serves every bidder; it is reset and rebound with that bidder, the
// control price and the name before each run.
void CountEach(store::Database& db, const ReviewContext& context, qint64 bidder, const QString& sql,
               const QString& name)
{
    store::UnitOfWork work(db);
    store::Statement update(db, sql);
    for (const qint64 t : BiddersOf(db, context.method, bidder)) {
        update.reset();
        update.bindAll({t, context.control, name});
        update.run();
    }
    work.commit();
}

} // namespace

void CountFeeDifferences(store::Database& db, const ReviewContext& context, qint64 bidder)
{
    // The tax row name fills ?3, which only the DWGCF part of the error count uses: a tax row
    // counts when its rate differs from the control price's tax row in the linked unit project.
    CountEach(db, context, bidder, kFeeCounts, TaxRowName());
}

void CountOtherItemDifferences(store::Database& db, const ReviewContext& context, qint64 bidder)
{
    // Here ?3 is the service fee name, left out of all three counts because it has its own page.
    CountEach(db, context, bidder, kOtherItemCounts, ServiceFeeName());
}

void CountServiceFeeDifferences(store::Database& db, const ReviewContext& context, qint64 bidder)
{
    CountEach(db, context, bidder, kServiceFeeCounts, ServiceFeeName());
}

} // namespace bidreview::review
