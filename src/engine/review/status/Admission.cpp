/*
 * Wraps ApplyPriceLimits and RankReserves in one unit of work, in that order, so a reserve status
 * that the limits clear is ranked again before anything commits.
 */
#include "review/status/Admission.h"

#include "review/status/Reserves.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

void AdmitBidders(store::Database& db, qint64 bidder)
{
    store::UnitOfWork work(db);
    ApplyPriceLimits(db, bidder);
    RankReserves(db);
    work.commit();
}

} // namespace bidreview::review
