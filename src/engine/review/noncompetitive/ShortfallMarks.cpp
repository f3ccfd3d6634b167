/*
 * Recomputes the isLowBZ shortfall marks on a bidder's FLCS rows by comparing each linked row with
 * its control-price counterpart on rate or amount. Clearing and setting run in one unit of work.
 */
#include "review/noncompetitive/ShortfallMarks.h"

#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

void MarkFeeShortfalls(store::Database& db, const ReviewContext& context, qint64 bidder,
                       ShortfallCriterion criterion)
{
    const QString column =
        criterion == ShortfallCriterion::Rate ? QStringLiteral("FL") : QStringLiteral("JE");
    store::UnitOfWork work(db);
    // Only rows already marked are written, which avoids rewriting unmarked rows.
    db.execute(QStringLiteral("UPDATE FLCS SET isLowBZ=0 WHERE TBRID=?1 AND isLowBZ<>0"), {bidder});
    // Only rows with DYID>0 whose counterpart belongs to the control price can be set. A null
    // value on either side makes the comparison false, so that row stays 0.
    db.execute(QStringLiteral("UPDATE FLCS SET isLowBZ=1 FROM FLCS y WHERE FLCS.TBRID=?1 AND FLCS.DYID>0 AND "
                              "y.CSID=FLCS.DYID AND y.TBRID=?2 AND FLCS.%1 < y.%1")
                   .arg(column),
               {bidder, context.control});
    work.commit();
}

} // namespace bidreview::review
