/*
 * Sets the negative-price mark of a single bill item and recomputes the marks of all bill or
 * measure items through the matching module. Each recomputation runs inside its own unit of work.
 */
#include "review/negative/NegativeMarks.h"

#include "matching/BillItemMatching.h"
#include "matching/MeasureMatching.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

// Returns true when at least one row changed. An id that belongs to a bidder with IsYSZJ<>0, or
// that matches no row, changes nothing and gives false.
bool SetNegativeMark(store::Database& db, qint64 billItem, bool on)
{
    // The control price's own items are never marked: the check is about the bidders' prices.
    return db.execute(QStringLiteral("UPDATE FBFX SET isFS=?1 WHERE QDID=?2 AND TBRID NOT IN "
                                     "(SELECT TBRID FROM TBR WHERE IsYSZJ<>0)"),
                      {on ? 1 : 0, billItem}) > 0;
}

void RemarkNegativeBillItems(store::Database& db, const ReviewContext& context, qint64 bidder)
{
    // If ComputeBillItemFlags throws, commit is never reached and the unit of work does not commit
    // its changes.
    store::UnitOfWork work(db);
    matching::ComputeBillItemFlags(db, context.control, bidder);
    work.commit();
}

void RemarkNegativeMeasureItems(store::Database& db, const ReviewContext& context, qint64 bidder)
{
    store::UnitOfWork work(db);
    matching::ComputeMeasureItemFlags(db, context.control, bidder);
    work.commit();
}

} // namespace bidreview::review
