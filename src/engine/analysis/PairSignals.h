#pragma once

#include "analysis/BidSimilarity.h"
#include "analysis/SimilarityData.h"

namespace bidreview::analysis {

// The signals of bidders a and b (indexes into data.bidders) without the score; with `evidence`, also
// the rows behind each signal, in the order of the signals.
PairSimilarity ComparePair(const SimilarityData& data, int a, int b, QList<PairEvidence>* evidence = nullptr);

} // namespace bidreview::analysis
