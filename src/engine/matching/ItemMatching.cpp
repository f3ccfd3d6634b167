#include "matching/ItemMatching.h"

#include "matching/BillItemMatching.h"
#include "matching/FeeMatching.h"
#include "matching/MaterialMatching.h"
#include "matching/MeasureMatching.h"
#include "store/UnitOfWork.h"

namespace bidreview::matching {

void MatchItems(store::Database& db, qint64 controlId, qint64 bidderId)
{
    store::UnitOfWork transaction(db);
    MatchBillItems(db, controlId, bidderId);
    MatchRateMeasures(db, controlId, bidderId);
    MatchQuantityMeasures(db, controlId, bidderId);
    MatchFees(db, controlId, bidderId);
    MatchOtherItems(db, controlId, bidderId);
    MatchMaterials(db, controlId, bidderId);
    transaction.commit();
}

} // namespace bidreview::matching
