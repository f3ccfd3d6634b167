/*
 * Computes and stores the lowest control price from K and the control total, then readmits the
 * bidders under the new limits, all in one unit of work. The caller's params copy is updated only
 * after the commit.
 */
#include "review/score/LowestControlPrice.h"

#include "core/EngineError.h"
#include "core/EvaluationParameters.h"
#include "core/NumberText.h"
#include "review/score/ControlTotal.h"
#include "review/status/Admission.h"
#include "store/Database.h"
#include "store/EvaluationParameterStore.h"
#include "store/UnitOfWork.h"

#include <cmath>

namespace bidreview::review {

namespace {

void StoreLowestControlPrice(store::Database& db, double kPercent, double lowest)
{
    // The PARAM row is ensured first because the UPDATE has no WHERE and would change nothing on
    // an empty table.
    store::EnsureParamRow(db);
    db.execute(QStringLiteral("UPDATE PARAM SET K=?1, lowestKZJ=?2"), {kPercent, lowest});
}

} // namespace

double ComputeLowestControlPrice(store::Database& db, core::EvaluationParameters& params, double kPercent)
{
    // Checked before the unit of work opens, so NaN or infinity never reaches the database.
    if (!std::isfinite(kPercent))
        throw core::EngineError(QStringLiteral("K 值无效。"));
    store::UnitOfWork work(db);
    // Example: B = 1,000,000 and K = 8 give 1,000,000 x 0.92 = 920,000.
    const double lowest = core::RoundDecimals(RequireControlTotal(db) * (1 - kPercent / 100), 0);
    StoreLowestControlPrice(db, kPercent, lowest);
    AdmitBidders(db);
    work.commit();
    // These assignments follow the commit, so a throw anywhere above leaves params unchanged.
    params.param.k = kPercent;
    params.param.lowestControlPrice = lowest;
    return lowest;
}

} // namespace bidreview::review
