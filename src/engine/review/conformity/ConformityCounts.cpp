/*
 * Recomputes the six conformity counters on TBR for one bidder or for each bidder BiddersOf
 * returns. A single UPDATE is prepared once and run per bidder, all inside one unit of work. The
 * blank-code condition is written into the statement text, so a change of
 * context.reviewBlankCodeItems takes effect only on the next call.
 */
#include "review/conformity/ConformityCounts.h"

#include "review/common/BatchBidders.h"
#include "review/conformity/BlankCodeFilter.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

// ?1 the bidder, ?2 the control price. Each count reads the bidder's rows through the (TBRID, DYID)
// index; a missing item is a control row without a bidder row pointing at it, one index probe each.
QString CountStatement(bool reviewBlankCodeItems)
{
    // The blank-code filter applies only to FBFX: to the bidder's rows for additions and to the
    // control rows for missing items. Measure counts and error counts take no such filter.
    const QString blankT = BlankCodeCondition(reviewBlankCodeItems, QStringLiteral("t"));
    const QString blankY = BlankCodeCondition(reviewBlankCodeItems, QStringLiteral("y"));
    // Additions are rows with DYID 0. A control row with several bidder rows linked to it counts
    // once as not missing, because NOT EXISTS only asks whether any link exists.
    return QStringLiteral("UPDATE TBR SET "
                          "AddFBFXCount=(SELECT count(*) FROM FBFX t WHERE t.TBRID=?1 AND t.DYID=0%1),"
                          "AddCSXMCount=(SELECT count(*) FROM DECS t WHERE t.TBRID=?1 AND t.DYID=0),"
                          "LostFBFXCount=(SELECT count(*) FROM FBFX y WHERE y.TBRID=?2%2 AND NOT EXISTS "
                          "(SELECT 1 FROM FBFX t WHERE t.TBRID=?1 AND t.DYID=y.QDID)),"
                          "LostCSXMCount=(SELECT count(*) FROM DECS y WHERE y.TBRID=?2 AND NOT EXISTS "
                          "(SELECT 1 FROM DECS t WHERE t.TBRID=?1 AND t.DYID=y.CSID)),"
                          "ErrorFBFXCount=(SELECT count(*) FROM FBFX t WHERE t.TBRID=?1 AND (t.isXGSL<>0 OR "
                          "t.isXMTZDiff<>0)),"
                          "ErrorCSXMCount=(SELECT count(*) FROM DECS t WHERE t.TBRID=?1 AND (t.isXGSL<>0 OR "
                          "t.isXMTZDiff<>0)) "
                          "WHERE TBRID=?1")
        .arg(blankT, blankY);
}

} // namespace

void CountConformityDifferences(store::Database& db, const ReviewContext& context, qint64 bidder)
{
    store::UnitOfWork work(db);
    store::Statement update(db, CountStatement(context.reviewBlankCodeItems));
    for (const qint64 t : BiddersOf(db, context.method, bidder)) {
        // The statement is reset before each bind so that it runs again for the next bidder. ?2
        // stays the control price throughout the loop.
        update.reset();
        update.bindAll({t, context.control});
        update.run();
    }
    work.commit();
}

} // namespace bidreview::review
