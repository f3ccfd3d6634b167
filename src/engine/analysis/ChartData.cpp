/*
 * Gathers what the charts draw. For the totals chart it collects the bid totals, the control
 * price, the lowest control price and, under the comprehensive method only, the benchmark window
 * and benchmark price. From a price comparison it derives each bidder's percentage deviations and
 * reduces a list of values to box-plot figures. Every function here only reads.
 */
#include "analysis/ChartData.h"

#include "analysis/PriceComparison.h"
#include "analysis/RowStatistics.h"
#include "review/common/ReviewContext.h"
#include "review/score/Benchmark.h"
#include "review/score/ControlTotal.h"
#include "review/status/BidderSets.h"
#include "store/Database.h"
#include "store/RowSet.h"

#include <algorithm>

namespace bidreview::analysis {

namespace {

QList<ComparisonBidder> LoadBidTotals(store::Database& db, int method)
{
    // Bidders without a total are left out; equal totals are ordered by TBRID so the order is
    // repeatable.
    store::RowSet rows = db.query(QStringLiteral("SELECT TBRID, TBR, GCZJ FROM TBR WHERE ") +
                                  review::BatchBidderFilter(method) +
                                  QStringLiteral(" AND GCZJ IS NOT NULL ORDER BY GCZJ, TBRID"));
    QList<ComparisonBidder> totals;
    for (; !rows.atEnd(); rows.next())
        totals.append({rows.value(0).toLongLong(), rows.value(1).toString(), rows.value(2).toDouble()});
    return totals;
}

// The value at fraction q of the sorted values, interpolated between neighbours.
double Quantile(const QList<double>& sorted, double q)
{
    // With four sorted values and q=0.25 the position is 0.75, three quarters of the way from the
    // first value to the second. The list must not be empty; BoxFiguresOf checks this first.
    const double position = q * double(sorted.size() - 1);
    const auto below = qsizetype(position);
    // Covers q=1 and a single value, where there is no upper neighbour to interpolate towards.
    if (below + 1 >= sorted.size())
        return sorted.last();
    return sorted[below] + (position - double(below)) * (sorted[below + 1] - sorted[below]);
}

} // namespace

TotalsChartData LoadTotalsChartData(store::Database& db, const review::ReviewContext& context)
{
    TotalsChartData data;
    data.bidders = LoadBidTotals(db, context.method);
    data.control = review::ControlTotal(db);
    data.lowestControl = context.parameters.param.lowestControlPrice;
    // Only the comprehensive method averages the bids inside a window around the control price.
    if (data.control && context.method == core::EvaluationParameters::kComprehensiveMethod) {
        // Both window edges scale the control price; e.g. control 100 with factors 0.9 and 1.1
        // gives 90..110.
        data.windowLow = *data.control * context.parameters.benchmarkLowerFactor;
        data.windowHigh = *data.control * context.parameters.benchmarkUpperFactor;
    }
    // The lowest-price method has no benchmark: its reference is the lowest control price, which the
    // result screens show; a benchmark drawn from the other method's formula would contradict them.
    if (context.method != core::EvaluationParameters::kComprehensiveMethod)
        return data;
    const double benchmark = review::BenchmarkPrice(db, context.parameters).price;
    // A benchmark of exactly 0 is treated as none, and the chart draws no benchmark line.
    if (benchmark != 0)
        data.benchmark = benchmark;
    return data;
}

QList<BidderDeviations> DeviationsByBidder(const PriceComparison& comparison)
{
    QList<BidderDeviations> result;
    for (const ComparisonBidder& bidder : comparison.bidders)
        result.append({bidder.tbrid, bidder.name, {}});
    for (const ComparisonRow& row : comparison.rows) {
        // Bounded by both sizes, so a row with more prices than bidders never indexes past the
        // result.
        for (qsizetype i = 0; i < row.prices.size() && i < result.size(); ++i) {
            if (!row.prices[i])
                continue;
            // Deviations DeviationPercent cannot give add nothing to that bidder's list.
            if (const std::optional<double> percent = DeviationPercent(*row.prices[i], row.control))
                result[i].percents.append(*percent);
        }
    }
    return result;
}

std::optional<BoxFigures> BoxFiguresOf(QList<double> values)
{
    if (values.isEmpty())
        return std::nullopt;
    // The list is taken by value, so sorting it leaves the caller's copy as it was.
    std::sort(values.begin(), values.end());
    BoxFigures box;
    box.lowerQuartile = Quantile(values, 0.25);
    box.median = Quantile(values, 0.5);
    box.upperQuartile = Quantile(values, 0.75);
    // The whiskers start at the quartiles and grow to the furthest value within the reach. E.g.
    // quartiles 2 and 4 give a reach of 3, so values from -1 to 7 stretch the whiskers and any
    // value beyond counts as an outlier.
    const double reach = 1.5 * (box.upperQuartile - box.lowerQuartile);
    box.lowerWhisker = box.lowerQuartile;
    box.upperWhisker = box.upperQuartile;
    for (const double value : values) {
        if (value < box.lowerQuartile - reach || value > box.upperQuartile + reach) {
            ++box.outliers;
            continue;
        }
        box.lowerWhisker = std::min(box.lowerWhisker, value);
        box.upperWhisker = std::max(box.upperWhisker, value);
    }
    return box;
}

} // namespace bidreview::analysis
