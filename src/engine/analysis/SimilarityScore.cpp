/*
 * Turns one pair's measured traits into a single score between 0 and 1. Each trait is mapped to a
 * signal in [0, 1], and the signals are weighted and summed; a byte-identical file scores 1
 * outright. SimilarityWeightsText prints the same weights as percentages.
 */
#include "analysis/BidSimilarity.h"

#include <algorithm>
#include <cmath>

namespace bidreview::analysis {

namespace {

double CountSignal(int count)
{
    // Each further shared item adds half of what remains: 0 gives 0, 1 gives 0.5, 2 gives 0.75 and
    // 3 gives 0.875.
    return 1 - std::pow(0.5, count);
}

double CorrelationSignal(std::optional<double> r)
{
    // No correlation, or r at or below 0.5, gives 0; r = 0.75 gives 0.5; r at 1 gives 1.
    return r ? std::clamp((*r - 0.5) / 0.5, 0.0, 1.0) : 0;
}

} // namespace

SimilarityWeights DefaultSimilarityWeights()
{
    // The defaults sum to 1, so a pair at full signal on every trait reaches exactly 1.
    return {.identicalPrice = 0.30,
            .ratioCorrelation = 0.15,
            .closeRatio = 0.15,
            .identicalErrors = 0.15,
            .identicalItems = 0.15,
            .header = 0.10};
}

double SimilarityScore(const PairSimilarity& pair, const SimilarityWeights& weights)
{
    if (pair.identicalFile)
        return 1;
    // Extra, missing and changed items feed one count signal, so three of one kind weigh as much
    // as one of each.
    const int items = pair.identicalExtraItems + pair.identicalMissingItems + pair.identicalChanges;
    // With the defaults, a price share of 0.4, r = 0.8, a close share of 0.5, one error, two items
    // and no header match give 0.12 + 0.09 + 0.075 + 0.075 + 0.1125 = 0.4725.
    const double score = weights.identicalPrice * pair.identicalPriceShare +
                         weights.ratioCorrelation * CorrelationSignal(pair.ratioCorrelation) +
                         weights.closeRatio * pair.closeRatioShare +
                         weights.identicalErrors * CountSignal(pair.identicalErrors) +
                         weights.identicalItems * CountSignal(items) +
                         weights.header * CountSignal(int(pair.headerMatches.size()));
    // The clamp is there because weights passed in need not sum to 1.
    return std::clamp(score, 0.0, 1.0);
}

QString SimilarityWeightsText(const SimilarityWeights& w)
{
    auto part = [](const QString& name, double weight) -> QString {
        // The weight is shown as a whole percent, so 0.15 becomes "15%".
        return name + QLatin1Char(' ') + QString::number(weight * 100, 'f', 0) + QLatin1Char('%');
    };
    return QStringList{part(QStringLiteral("单价相同"), w.identicalPrice),
                       part(QStringLiteral("下浮比例相关"), w.ratioCorrelation),
                       part(QStringLiteral("下浮比例相近"), w.closeRatio),
                       part(QStringLiteral("相同算术错误"), w.identicalErrors),
                       part(QStringLiteral("相同增项/漏项/改动"), w.identicalItems),
                       part(QStringLiteral("文件属性相同"), w.header)}
        .join(QStringLiteral("，"));
}

} // namespace bidreview::analysis
