#include "matching/ItemMatching.h"

#include "matching/BillItemMatching.h"
#include "matching/FeeMatching.h"
#include "matching/MaterialMatching.h"
#include "matching/MeasureMatching.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace bidreview::matching {

namespace {

// The import writes no link, so a row no matching step links would keep a NULL; every check reads
// "DYID = 0" as unmatched, which lets the (TBRID, DYID) index answer it.
void LeaveUnmatchedAtZero(store::Database& db, qint64 bidderId)
{
    for (const char* table : {"FBFX", "DECS", "FLCS", "GF", "QTXM", "YSJG"})
        db.execute(QStringLiteral("UPDATE %1 SET DYID = 0 WHERE TBRID = ?1 AND DYID IS NULL")
                       .arg(QLatin1String(table)),
                   {bidderId});
}

} // namespace

void MatchItems(store::Database& db, qint64 controlId, qint64 bidderId)
{
    store::UnitOfWork transaction(db);
    MatchBillItems(db, controlId, bidderId);
    MatchRateMeasures(db, controlId, bidderId);
    MatchQuantityMeasures(db, controlId, bidderId);
    MatchFees(db, controlId, bidderId);
    MatchOtherItems(db, controlId, bidderId);
    MatchMaterials(db, controlId, bidderId);
    LeaveUnmatchedAtZero(db, bidderId);
    transaction.commit();
}

} // namespace bidreview::matching
