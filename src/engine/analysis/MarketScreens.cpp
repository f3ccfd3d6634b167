/*
 * Computes the whole-field screens from the bidders' totals: the coefficient of variation of all
 * totals and the relative distance of the cheapest from the rest, each then tested against the
 * suspicious marks.
 */
#include "analysis/MarketScreens.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace bidreview::analysis {

namespace {

// The sample standard deviation, as the screens literature computes it over the bids of a tender.
std::optional<double> StandardDeviation(const QList<double>& values)
{
    // Below two values the n - 1 divisor leaves the sample sd undefined, so none.
    if (values.size() < 2)
        return std::nullopt;
    const double mean = std::accumulate(values.cbegin(), values.cend(), 0.0) / double(values.size());
    double squares = 0;
    for (const double value : values)
        squares += (value - mean) * (value - mean);
    return std::sqrt(squares / double(values.size() - 1));
}

} // namespace

MarketScreens ComputeMarketScreens(const QList<double>& totals)
{
    MarketScreens screens;
    screens.bidders = int(totals.size());
    const double mean =
        totals.isEmpty() ? 0 : std::accumulate(totals.cbegin(), totals.cend(), 0.0) / double(totals.size());
    if (const std::optional<double> sd = StandardDeviation(totals); sd && mean != 0)
        screens.cv = *sd / mean;
    QList<double> sorted = totals;
    std::sort(sorted.begin(), sorted.end());
    // The losing bids are every total but the lowest; with fewer than three totals this leaves
    // under two values and relativeDistance stays unset. Example: totals 100, 103, 105, 107 give a
    // losing sd of 2, so (103 - 100) / 2 = 1.5, above 1.0 and suspicious.
    const std::optional<double> losingSd = StandardDeviation(sorted.mid(1));
    if (losingSd && *losingSd > 0)
        screens.relativeDistance = (sorted.at(1) - sorted.at(0)) / *losingSd;
    screens.cvSuspicious = screens.cv && *screens.cv < kSuspiciousCvBelow;
    screens.rdSuspicious = screens.relativeDistance && *screens.relativeDistance > kSuspiciousRdAbove;
    return screens;
}

} // namespace bidreview::analysis
