#pragma once

#include <QList>
#include <optional>

namespace bidreview::analysis {

// The spread of the bidders' unit prices of one row. sd is the population standard deviation (the
// bids are the whole field, not a sample of it); cv = sd / mean, none when there is no price or the
// mean is 0.
struct RowStatistics
{
    int count = 0;
    double min = 0, max = 0, mean = 0, median = 0, sd = 0;
    std::optional<double> cv;
};

// Over the non-null prices.
RowStatistics ComputeRowStatistics(const QList<std::optional<double>>& prices);

// (price - control) / control * 100; none when the control price is missing or 0.
std::optional<double> DeviationPercent(double price, std::optional<double> control);

// How far prices[column] lies from the OTHER bidders' prices of the row, in their standard
// deviations (leave-one-out: the cell does not pull the mean towards itself). None when the cell has
// no price, fewer than 2 others have one, or the others' sd is 0.
std::optional<double> ZScore(int column, const QList<std::optional<double>>& prices);

} // namespace bidreview::analysis
