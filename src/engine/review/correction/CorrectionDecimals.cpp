/*
 * Picks the rounding precision for a bidder's correction with a single query that asks whether any
 * stated summary amount has a fractional part.
 */
#include "review/correction/CorrectionDecimals.h"

#include "store/Database.h"

namespace bidreview::review {

int CorrectionDecimals(store::Database& db, qint64 bidder)
{
    const bool fractional =
        db.scalar(QStringLiteral("SELECT EXISTS(SELECT 1 FROM DWGCF WHERE TBRID=?1 AND JE<>round(JE,0)) "
                                 "OR EXISTS(SELECT 1 FROM DWGC WHERE TBRID=?1 AND GCZJ<>round(GCZJ,0)) "
                                 "OR EXISTS(SELECT 1 FROM GCXM WHERE TBRID=?1 AND JE<>round(JE,0))"),
                  {bidder})
            .toBool();
    // For example, a unit-project total of 1234.5 gives 2, while whole amounts everywhere give 0.
    return fractional ? 2 : 0;
}

} // namespace bidreview::review
