#pragma once

#include "review/score/Benchmark.h"

namespace bidreview::review {

struct ScoreFigures
{
    BenchmarkFigures benchmark;
    // J: the benchmark as the screen shows it with 2 decimals and reads it back, rounded half away
    // from zero on its stored value; the scores are measured from this one.
    double shownBenchmark = 0;
};

// "计算基准价及投标人得分" with parameters already stored: for every bidder (counted, void or rejected
// alike; the ranking selects) the Q value above the benchmark when its total is at least J, else the
// one below; then the score
//   period score + quality score + (100 - full period score - full quality score
//                                   - |total - J| / J x 100 x Q),
// so an edited period or quality score moves the score, while bidders holding the full scores get
// 100 - |total - J| / J x 100 x Q. An empty period or quality score leaves the score empty; with J = 0
// every score is 0. One unit of work.
ScoreFigures ComputeScores(store::Database& db, const core::EvaluationParameters& params);

// The button itself: the screen's parameters are stored first, in the same unit of work.
ScoreFigures SaveParametersAndComputeScores(store::Database& db, const core::EvaluationParameters& params);

// J from the benchmark: FormatDecimals(2) read back with ParseFloat, so 0 when the benchmark is 0.
double ShownBenchmark(double benchmark);

} // namespace bidreview::review
