/*
 * Sums the corrected amounts of the bidder's projects into its corrected total, and refuses a sum
 * that is not finite.
 */
#include "review/correction/CorrectedTotal.h"

#include "core/EngineError.h"
#include "core/NumberText.h"
#include "store/Database.h"

#include <cmath>

namespace bidreview::review {

void TotalCorrectedBid(store::Database& db, qint64 bidder)
{
    const double total =
        db.scalar(QStringLiteral("SELECT total(XZJE) FROM GCMS WHERE TBRID=?1"), {bidder}).toDouble();
    // SQLite's total() gives 0.0 when there are no rows, so a bidder without projects gets 0; an
    // infinite sum throws instead, rolling back the unit of work.
    if (!std::isfinite(total))
        throw core::EngineError(QStringLiteral("投标人 %1 修正后的总价超出数值范围，无法修正").arg(bidder));
    db.execute(QStringLiteral("UPDATE TBR SET XZJE=?1 WHERE TBRID=?2"),
               {core::CutToFifteenDigits(total), bidder});
}

} // namespace bidreview::review
