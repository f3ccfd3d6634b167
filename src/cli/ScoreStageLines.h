#pragma once

#include <QStringList>

namespace bidreview::review {
struct ScoreStageResult;
}

namespace bidreview::cli {

// The lines "review … score" prints: one per bidder (every bidder, since every one is scored), as the
// other stages print theirs — stage, TBRID, name, FBLX, then NAME=VALUE — with the rank label last
// (rank=, empty when the ranking does not list the bidder). With json, one JSON object each.
QStringList ScoreStageLines(const review::ScoreStageResult& result, bool json);

} // namespace bidreview::cli
