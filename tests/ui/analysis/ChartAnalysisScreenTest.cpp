#include "analysis/ChartAnalysisScreen.h"
#include "AnalysisTestSupport.h"
#include "analysis/AnalysisSelection.h"
#include "analysis/ChartPanel.h"
#include "review/status/BidderSets.h"

#include <QBarSeries>
#include <QBarSet>
#include <QBoxPlotSeries>
#include <QChart>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using bidreview::ui::ChartAnalysisScreen;

namespace {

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
    bidreview::ui::SetLastComparisonItem(std::nullopt);
    analysistest::AnalysisHome home;
    auto* screen = home.open<ChartAnalysisScreen>(u"图表分析"_s);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->objectName(), u"TfrmChartAnalysis"_s);

    auto* bars = FirstSeries<QBarSeries>(screen->totalsPanel()->chart());
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->count(), 1);
    const QBarSet* totals = bars->barSets().first();
    const int priced =
        home.project.count(u"SELECT COUNT(*) FROM TBR WHERE "_s + bidreview::review::BatchBidderFilter(0) +
                           u" AND GCZJ IS NOT NULL"_s);
    ASSERT_EQ(totals->count(), priced);
    for (int i = 1; i < totals->count(); ++i)
        EXPECT_LE(totals->at(i - 1), totals->at(i)) << "lowest bid first";
    auto* boxes = FirstSeries<QBoxPlotSeries>(screen->deviationPanel()->chart());
    ASSERT_NE(boxes, nullptr);
    EXPECT_EQ(boxes->count(), priced);

    screen->tableCombo()->setCurrentIndex(1);
    EXPECT_NE(screen->deviationPanel()->chart(), nullptr);

    home.project.prompter.queueFiles({home.path(u"总价"_s)});
    screen->totalsPanel()->exportButton()->click();
    const QImage picture(home.path(u"总价.png"_s));
    EXPECT_FALSE(picture.isNull());
    EXPECT_TRUE(home.messages().isEmpty()) << home.messages().join(u'\n').toStdString();
}
