#pragma once

#include "review/noncompetitive/FeeKinds.h"

namespace bidreview::core {
struct EvaluationParameters;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// Stores 不可竞争费比较类型 and 不可竞争费比较范围 in the project's configuration and in params.
// Throws core::EngineError, storing nothing, for a type or scope out of range. One unit of work.
void SaveFeeComparisonSettings(store::Database& db, core::EvaluationParameters& params, int type, int scope);

// The configured type and scope, each falling back to its default (by amount, whole project) when the
// configuration holds a value out of range.
FeeCompareType ConfiguredCompareType(const core::EvaluationParameters& params);
FeeCompareScope ConfiguredCompareScope(const core::EvaluationParameters& params);

} // namespace bidreview::review
