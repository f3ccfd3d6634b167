#include "analysis/BidSimilarity.h"

#include <algorithm>
#include <cmath>

namespace bidreview::analysis {

namespace {

double CountSignal(int count)
{
    return 1 - std::pow(0.5, count);
}

double CorrelationSignal(std::optional<double> r)
{
    return r ? std::clamp((*r - 0.5) / 0.5, 0.0, 1.0) : 0;
}

} // namespace

SimilarityWeights DefaultSimilarityWeights()
{
    return {.identicalPrice = 0.30,
            .ratioCorrelation = 0.15,
            .closeRatio = 0.15,
            .identicalErrors = 0.15,
            .identicalItems = 0.15,
            .header = 0.10};
}

double SimilarityScore(const PairSimilarity& pair, const SimilarityWeights& weights)
{
    const int items = pair.identicalExtraItems + pair.identicalMissingItems + pair.identicalChanges;
    const double score = weights.identicalPrice * pair.identicalPriceShare +
                         weights.ratioCorrelation * CorrelationSignal(pair.ratioCorrelation) +
                         weights.closeRatio * pair.closeRatioShare +
                         weights.identicalErrors * CountSignal(pair.identicalErrors) +
                         weights.identicalItems * CountSignal(items) +
                         weights.header * CountSignal(int(pair.headerMatches.size()));
    return std::clamp(score, 0.0, 1.0);
}

} // namespace bidreview::analysis
