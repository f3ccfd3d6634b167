#pragma once

namespace bidreview::core {
struct EvaluationParameters;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// "保存并计算最低价控制价": stores K (percent) in PARAM, computes the lowest control price
// L = B x (1 - K/100) rounded to whole units, halves away from zero, stores it as PARAM.lowestKZJ,
// applies the price limits to every bidder and ranks the reserves again, since the limits put reserve
// bidders back in review. One unit of work; params.param follows once it is committed. Returns L.
// Throws core::EngineError when the project has no control price or K is no finite number.
double ComputeLowestControlPrice(store::Database& db, core::EvaluationParameters& params, double kPercent);

} // namespace bidreview::review
