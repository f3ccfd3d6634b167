/*
 * Checks the chart analysis screen on the demo project: ascending totals bars, one box per priced
 * bidder, picture export and the totals axis start, plus a deviation chart that draws an outlier
 * as a point.
 */
#include "analysis/ChartAnalysisScreen.h"
#include "AnalysisTestSupport.h"
#include "analysis/AnalysisCharts.h"
#include "analysis/AnalysisSelection.h"
#include "analysis/ChartData.h"
#include "analysis/ChartPanel.h"
#include "review/status/BidderSets.h"

#include <QAreaSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QBoxPlotSeries>
#include <QChart>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QScatterSeries>
#include <QValueAxis>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;
using bidreview::ui::ChartAnalysisScreen;

namespace {

// Returns the chart's first series of the requested type, or nullptr when it has none.
template <typename Series> Series* FirstSeries(QChart* chart)
{
    for (QAbstractSeries* series : chart->series())
        if (auto* found = qobject_cast<Series*>(series))
            return found;
    return nullptr;
}

} // namespace

TEST(ChartAnalysisScreen, DrawsTheTotalsAndTheSpreadAndExportsAPicture)
{
    // Clears the remembered comparison item, which is kept outside any screen, so each test starts
    // from the same state whatever ran before.
    bidreview::ui::SetLastComparisonItem(std::nullopt);
    analysistest::AnalysisHome home;
    auto* screen = home.open<ChartAnalysisScreen>(u"图表分析"_s);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), u"TfrmChartAnalysis"_s);

    auto* bars = FirstSeries<QBarSeries>(screen->totalsPanel()->chart());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 1);
    const QBarSet* totals = bars->barSets().first();
    // The expected bar count is the number of bidders matched by BatchBidderFilter(0) whose GCZJ
    // is not null.
    const int priced =
        home.project.count(u"SELECT COUNT(*) FROM TBR WHERE "_s + bidreview::review::BatchBidderFilter(0) +
                           u" AND GCZJ IS NOT NULL"_s);
    ASSERT_EQ(totals->count(), priced);
    for (int i = 1; i < totals->count(); ++i)
        EXPECT_LE(totals->at(i - 1), totals->at(i)) << "lowest bid first";
    auto* boxes = FirstSeries<QBoxPlotSeries>(screen->deviationPanel()->chart());
    ASSERT_NE(boxes, nullptr);
    // The spread chart also has one box per priced bidder.
    EXPECT_EQ(boxes->count(), priced);

    // Switching to the second table must still leave a chart in the deviation panel.
    screen->tableCombo()->setCurrentIndex(1);
    EXPECT_NE(screen->deviationPanel()->chart(), nullptr);

    // Answers the save dialog with a name that has no extension; the picture is expected as
    // 总价.png.
    home.project.prompter.queueFiles({home.path(u"总价"_s)});
    screen->totalsPanel()->exportButton()->click();
    const QImage picture(home.path(u"总价.png"_s));
    EXPECT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 1600) << "sharp enough to print";
    EXPECT_TRUE(home.messages().isEmpty()) << home.messages().join(u'\n').toStdString();
}

// The totals stand on an axis from 0 or from a round value below the lowest bid; the lowest-price
// method has no benchmark window to shade.
TEST(ChartAnalysisScreen, TheTotalsAxisStartsAtARoundValueBelowTheLowestBid)
{
    bidreview::ui::SetLastComparisonItem(std::nullopt);
    analysistest::AnalysisHome home;
    auto* screen = home.open<ChartAnalysisScreen>(u"图表分析"_s);
    ASSERT_NE(screen, nullptr);
    QChart* chart = screen->totalsPanel()->chart();
    const QBarSet* totals = FirstSeries<QBarSeries>(chart)->barSets().first();
    auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_NE(axis, nullptr);
    EXPECT_LT(axis->min(), totals->at(0)) << "the lowest bid keeps a visible bar";
    // The tick spacing comes from the axis range: min 0, max 5,000,000 and 6 ticks give a step of
    // 1,000,000, and min must be a whole multiple of it.
    const double step = (axis->max() - axis->min()) / (axis->tickCount() - 1);
    EXPECT_NEAR(std::remainder(axis->min(), step), 0, step * 1e-9) << axis->min() << " by " << step;
    EXPECT_GE(axis->max(), totals->at(totals->count() - 1));
    EXPECT_EQ(FirstSeries<QAreaSeries>(chart), nullptr) << "no benchmark window in the lowest-price method";
}

// An item priced far off lies beyond the whiskers: it is drawn as a point, inside the axis.
TEST(ChartAnalysisScreen, TheSpreadShowsOutliersAsPoints)
{
    // Six values lie between -2 and 3 and one at -198; only -198 is expected beyond the whiskers.
    QList<double> percents{-2, -1, 0, 1, 2, 3, -198};
    const std::unique_ptr<QChart> chart(
        bidreview::ui::MakeDeviationChart({{1, u"东南建设集团有限公司"_s, percents}}));
    auto* points = FirstSeries<QScatterSeries>(chart.get());
    ASSERT_NE(points, nullptr);
    ASSERT_EQ(points->count(), 1);
    // x 0 is the position of the only entry, and y is its outlying percent.
    EXPECT_EQ(points->at(0), QPointF(0, -198));
    auto* axis = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    ASSERT_NE(axis, nullptr);
    // The axis reaches below -198, so the point is not clipped at the edge.
    EXPECT_LT(axis->min(), -198);
}
