#pragma once

#include "review/common/BoundSql.h"

namespace bidreview::core {
struct EvaluationParameters;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::review {

struct BenchmarkFigures
{
    double average = 0;      // A: mean total of the counted bidders, 0 when none is counted
    double controlPrice = 0; // B: the control price's total, 0 while there is none
    double price = 0;        // the benchmark A x C + B x K x (1 - C), unrounded
};

// The benchmark price (评标基准价) from the bidders' counted flags (isJZJCalc) and the benchmark K and
// C of params (fractions). A void bid never counts, even when its flag was set before it was declared
// void or ticked by hand: the ranking leaves void bids out too. Only reads.
BenchmarkFigures BenchmarkPrice(store::Database& db, const core::EvaluationParameters& params);

// "范围有效性检查": every TBR row whose total lies within B x lower bound and B x upper bound (both
// ends included) is inside the window (isJZJValid), every other row not; a bidder is counted in the
// average (isJZJCalc) when inside and not void. One unit of work. Throws core::EngineError when the
// project has no control price.
void CheckBenchmarkWindow(store::Database& db, const core::EvaluationParameters& params);

// The rows of the benchmark screen: every bidder (TBR.*) with the control price's total beside its own
// (KZJ, 0 while there is none), the difference CE and the bid's share of it ZB, and isFB for a void bid.
BoundSql BenchmarkBiddersQuery(store::Database& db);

} // namespace bidreview::review
