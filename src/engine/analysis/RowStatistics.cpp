#include "analysis/RowStatistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bidreview::analysis {

namespace {

std::vector<double> PresentPrices(const QList<std::optional<double>>& prices, qsizetype skipped = -1)
{
    std::vector<double> values;
    values.reserve(size_t(prices.size()));
    for (qsizetype i = 0; i < prices.size(); ++i)
        if (i != skipped && prices.at(i))
            values.push_back(*prices.at(i));
    return values;
}

double MeanOf(const std::vector<double>& values)
{
    double sum = 0;
    for (double value : values)
        sum += value;
    return sum / double(values.size());
}

// Population standard deviation: the bids of a row are all the bids there are, not a sample.
double SdOf(const std::vector<double>& values, double mean)
{
    double squares = 0;
    for (double value : values)
        squares += (value - mean) * (value - mean);
    return std::sqrt(squares / double(values.size()));
}

double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

RowStatistics ComputeRowStatistics(const QList<std::optional<double>>& prices)
{
    const std::vector<double> values = PresentPrices(prices);
    RowStatistics stats;
    stats.count = int(values.size());
    if (values.empty())
        return stats;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    stats.min = *low;
    stats.max = *high;
    stats.mean = MeanOf(values);
    stats.median = MedianOf(values);
    stats.sd = SdOf(values, stats.mean);
    // Against the size of the mean, so that a row of (rare) negative prices still has a
    // non-negative spread that thresholds can compare.
    if (stats.mean != 0)
        stats.cv = stats.sd / std::abs(stats.mean);
    return stats;
}

std::optional<double> DeviationPercent(double price, std::optional<double> control)
{
    if (!control || *control == 0)
        return std::nullopt;
    return (price - *control) / *control * 100;
}

std::optional<double> ZScore(int column, const QList<std::optional<double>>& prices)
{
    if (column < 0 || column >= prices.size() || !prices.at(column))
        return std::nullopt;
    const std::vector<double> others = PresentPrices(prices, column);
    if (others.size() < 2)
        return std::nullopt;
    const double mean = MeanOf(others);
    const double sd = SdOf(others, mean);
    // Prices equal to the cent but not bit for bit would otherwise give a huge Z from rounding noise.
    if (sd <= 1e-9 * std::max(1.0, std::abs(mean)))
        return std::nullopt;
    return (*prices.at(column) - mean) / sd;
}

} // namespace bidreview::analysis
