/*
 * Validates and stores the non-competitive fee comparison type and scope, and maps the stored
 * integers back to the enums. Unknown values fall back to defaults.
 */
#include "review/noncompetitive/FeeComparisonSettings.h"

#include "core/EngineError.h"
#include "core/EvaluationParameters.h"
#include "store/EvaluationParameterStore.h"

namespace bidreview::review {

void SaveFeeComparisonSettings(store::Database& db, core::EvaluationParameters& params, int type, int scope)
{
    // Both checks run before anything is stored, so an out-of-range type or scope leaves the
    // database and params untouched.
    if (type < 0 || type > 1)
        throw core::EngineError(QStringLiteral("不可竞争费比较类型只能是 0 或 1: %1").arg(type));
    if (scope < 0 || scope > 2)
        throw core::EngineError(QStringLiteral("不可竞争费比较范围只能是 0、1 或 2: %1").arg(scope));
    // Changes are made on a copy, and params is updated only after SaveEvaluationParameters
    // returns. A throw from the store therefore leaves params as it was.
    core::EvaluationParameters changed = params;
    changed.nonCompetitiveFeeCompareType = type;
    changed.nonCompetitiveFeeCompareScope = scope;
    store::SaveEvaluationParameters(db, changed);
    params = changed;
}

FeeCompareType ConfiguredCompareType(const core::EvaluationParameters& params)
{
    // Only 0 means ByRate; every other value, such as 1 or 7, means ByAmount.
    return params.nonCompetitiveFeeCompareType == 0 ? FeeCompareType::ByRate : FeeCompareType::ByAmount;
}

FeeCompareScope ConfiguredCompareScope(const core::EvaluationParameters& params)
{
    const int scope = params.nonCompetitiveFeeCompareScope;
    // 1 and 2 convert directly because the enum values equal them. 0 and any other value give
    // WholeProject.
    return scope == 1 || scope == 2 ? FeeCompareScope(scope) : FeeCompareScope::WholeProject;
}

} // namespace bidreview::review
