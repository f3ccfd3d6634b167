/*
 * Builds the deviation grid's query by joining the DeviationGrid bidder condition with the base
 * and percentage SQL from DeviationPercent, so the grid shows the same figures the C++ functions
 * compute.
 */
#include "review/deviation/DeviationLists.h"

#include "review/deviation/DeviationPercent.h"
#include "review/status/BidderSets.h"

namespace bidreview::review {

BoundSql DeviationGridQuery(int method)
{
    const BidderCondition bidders = BidderSet(BidderUse::DeviationGrid, method, 0, 1, QStringLiteral("t"));
    // The percentage is built on alias t, the same alias the bidder condition was made for; the
    // condition's parameters are returned with the SQL so its placeholders stay bound.
    return {QStringLiteral("SELECT t.*, %1 AS TGCZJ, %2 AS BFB, '设为废标' AS setfb FROM TBR t WHERE %3 "
                           "ORDER BY t.TBRID")
                .arg(DeviationBaseSql(), DeviationPercentSql(QStringLiteral("t")), bidders.sql),
            bidders.params};
}

} // namespace bidreview::review
