#include "review/status/PriceLimits.h"

#include "review/status/RejectionCode.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

// A total only counts when a bid file has delivered one: registration leaves TBR.GCZJ empty, and a
// recomputed total of project rows that were never imported is 0, which is no bid either.
const QString kNoTotal =
    QStringLiteral("(TBR.GCZJ IS NULL"
                   " OR (EXISTS (SELECT 1 FROM GCMS g WHERE g.TBRID=TBR.TBRID)"
                   " AND NOT EXISTS (SELECT 1 FROM GCMS g WHERE g.TBRID=TBR.TBRID AND g.GCZJ IS NOT NULL)))");

} // namespace

void ApplyPriceLimits(store::Database& db, qint64 bidder)
{
    store::UnitOfWork work(db);
    const QVariant controlPrice =
        db.scalar(QStringLiteral("SELECT GCZJ FROM TBR WHERE IsYSZJ<>0 ORDER BY TBRID LIMIT 1"));
    const QVariant lowestControlPrice = db.scalar(QStringLiteral("SELECT lowestKZJ FROM PARAM LIMIT 1"));

    db.execute(QStringLiteral("UPDATE TBR SET FBLX=?1 WHERE IsYSZJ=0 AND FBLX IN (?1,?2,?3)"
                              " AND (?4=-1 OR TBRID=?4)"),
               {RejectionCode::InReview, RejectionCode::Reserve, RejectionCode::Registration, bidder});
    db.execute(QStringLiteral("UPDATE TBR SET FBLX=?1 WHERE IsYSZJ=0 AND FBLX IN (?2,?3)"
                              " AND (?4=-1 OR TBRID=?4)"
                              " AND (") +
                   kNoTotal + QStringLiteral(" OR GCZJ > ?5 OR GCZJ < ?6)"),
               {RejectionCode::Registration, RejectionCode::InReview, RejectionCode::Reserve, bidder,
                controlPrice, lowestControlPrice});
    work.commit();
}

} // namespace bidreview::review
