/*
 * Puts bidders into review or reserve by their totals, and brings reserves back into review. Both
 * functions order bidders by kPriceOrder, so ranking and recall agree on who is cheapest.
 */
#include "review/status/Reserves.h"

#include "review/status/RejectionCode.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

// "GCZJ IS NULL" sorts false first, so a bidder without a total comes after every priced one;
// equal totals fall back to TBRID.
const QString kPriceOrder = QStringLiteral("GCZJ IS NULL, GCZJ, TBRID");

} // namespace

void RankReserves(store::Database& db)
{
    store::UnitOfWork work(db);
    // Only bidders with code 0 or 1 are numbered. For example, with 10 such bidders, numbers 1 to
    // 7 get code 0 and 8 to 10 get code 1; rejected and void bidders keep their codes.
    db.execute(QStringLiteral("UPDATE TBR SET FBLX=iif(ranked.n<=?1, ?2, ?3)"
                              " FROM (SELECT TBRID, row_number() OVER (ORDER BY ") +
                   kPriceOrder +
                   QStringLiteral(") AS n FROM TBR WHERE IsYSZJ=0 AND FBLX IN (?2,?3)) AS ranked"
                                  " WHERE TBR.TBRID=ranked.TBRID"),
               {kBiddersInReview, RejectionCode::InReview, RejectionCode::Reserve});
    work.commit();
}

int RecallReserves(store::Database& db, int count)
{
    // Zero or a negative count changes nothing and does not touch the database.
    if (count <= 0)
        return 0;
    // The return value is the number of changed rows: asking for 4 with only 2 reserves left
    // returns 2.
    return db.execute(QStringLiteral("UPDATE TBR SET FBLX=?1 WHERE TBRID IN (SELECT TBRID FROM TBR"
                                     " WHERE IsYSZJ=0 AND FBLX=?2 ORDER BY ") +
                          kPriceOrder + QStringLiteral(" LIMIT ?3)"),
                      {RejectionCode::InReview, RejectionCode::Reserve, count});
}

} // namespace bidreview::review
