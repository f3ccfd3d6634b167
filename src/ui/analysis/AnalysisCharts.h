#pragma once

#include <QList>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace bidreview::analysis {
struct BidderDeviations;
struct ComparisonBidder;
struct ComparisonRow;
struct TotalsChartData;
} // namespace bidreview::analysis

namespace bidreview::ui {

// The charts of "图表分析", each a new chart the caller's view takes over. Texts in the application
// font, so Chinese names render as in the rest of the program.

// The bids lowest first as bars, the control price, the lowest control price and the benchmark as
// lines, the benchmark window shaded.
QChart* MakeTotalsChart(const analysis::TotalsChartData& data);

// One box per bidder: how far its unit prices lie from the control price's, in percent.
QChart* MakeDeviationChart(const QList<analysis::BidderDeviations>& deviations);

// One control price row: every bidder's unit price as a bar (lowest green, highest red) against the
// control unit price.
QChart* MakeItemChart(const analysis::ComparisonRow& row, const QList<analysis::ComparisonBidder>& bidders);

// An empty chart with a title that says why there is nothing to draw.
QChart* MakeEmptyChart(const QString& title, const QString& reason);

} // namespace bidreview::ui
