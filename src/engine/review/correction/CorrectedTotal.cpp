#include "review/correction/CorrectedTotal.h"

#include "core/NumberText.h"
#include "store/Database.h"

namespace bidreview::review {

void TotalCorrectedBid(store::Database& db, qint64 bidder)
{
    const double total =
        db.scalar(QStringLiteral("SELECT total(XZJE) FROM GCMS WHERE TBRID=?1"), {bidder}).toDouble();
    db.execute(QStringLiteral("UPDATE TBR SET XZJE=?1 WHERE TBRID=?2"),
               {core::CutToFifteenDigits(total), bidder});
}

} // namespace bidreview::review
