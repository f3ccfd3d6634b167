#pragma once

#include "analysis/PriceComparison.h"

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace bidreview::store {
class Database;
}
namespace bidreview::review {
struct ReviewContext;
}

namespace bidreview::analysis {

// What the totals chart draws: the bids against the price limits and the benchmark.
struct TotalsChartData
{
    QList<ComparisonBidder> bidders;     // bidders of BatchBidderFilter with a total, lowest first
    std::optional<double> control;       // B, the control price's total
    std::optional<double> lowestControl; // PARAM.lowestKZJ, once computed
    std::optional<double> benchmark; // comprehensive method: the benchmark price, when the formula gives one
    // B x lower factor .. B x upper factor: the bids inside count towards the benchmark's average
    // (comprehensive method only).
    std::optional<double> windowLow, windowHigh;
};

// Only reads.
TotalsChartData LoadTotalsChartData(store::Database& db, const review::ReviewContext& context);

// One bidder's unit prices of the compared rows as deviations from the control price, in percent;
// rows without a control price or without the bidder's price are left out.
struct BidderDeviations
{
    qint64 tbrid = 0;
    QString name;
    QList<double> percents;
};

// In the comparison's bidder order.
QList<BidderDeviations> DeviationsByBidder(const PriceComparison& comparison);

// The five figures a box plot draws. Whiskers end at the furthest value within 1.5 interquartile
// ranges of the box (Tukey), so one absurd price does not squash every other box flat.
struct BoxFigures
{
    double lowerWhisker = 0, lowerQuartile = 0, median = 0, upperQuartile = 0, upperWhisker = 0;
    int outliers = 0; // values beyond the whiskers
};

// Quartiles by linear interpolation between the sorted values; none for an empty list.
std::optional<BoxFigures> BoxFiguresOf(QList<double> values);

} // namespace bidreview::analysis
