/*
 * Drives the demo project through the three analysis screens, saving a picture of each view into
 * the shots folder, then saves the three chart panels as PNG files and checks that they load.
 */
#include "ProjectTestSupport.h"
#include "analysis/BidSimilarityScreen.h"
#include "analysis/ChartAnalysisScreen.h"
#include "analysis/ChartPanel.h"
#include "analysis/PriceComparisonScreen.h"
#include "review/DemoReviewWindow.h"
#include "review/score/Benchmark.h"
#include "review/score/LowestControlPrice.h"
#include "workspace/NavigationBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview;

// The three analysis screens and their charts on the demo project, with a lowest control price (K 12)
// and a benchmark (K 95 %, C 40 %, window 0.88-0.95) so the totals chart has every level. Runs only
// when BIDREVIEW_SHOTS_DIR names the folder.
TEST(AnalysisShots, RenderTheAnalysisScreensAndChartsOfTheDemoProject)
{
    const QString folder = shelltest::ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    // With true, the control price and bidders are imported, so the screens have data to draw.
    shelltest::ProjectHome project(true);
    reviewtest::DemoReviewWindow demo(project, folder);
    ASSERT_NE(demo.workspace(), nullptr);
    core::EvaluationParameters& params = project.data->parameters();
    review::ComputeLowestControlPrice(project.db(), params, 12);
    params.benchmarkK = 0.95;
    params.benchmarkC = 0.4;
    params.benchmarkUpperFactor = 0.95;
    // The benchmark window is checked with the values just set.
    review::CheckBenchmarkWindow(project.db(), params);
    // The overview's page with the totals chart.
    auto* overviewTabs = demo.workspace()->currentScreen()->findChild<QTabWidget*>();
    ASSERT_NE(overviewTabs, nullptr);
    overviewTabs->setCurrentIndex(1);
    demo.save(u"analysis-overview-totals"_s);
    // Activates the header before clicking its item, then lets pending events run so that
    // currentScreen already returns the new screen.
    auto open = [&](const QString& caption) {
        ui::NavigationBar* bar = demo.workspace()->navigationBar();
        const auto item = bar->findItem(u"辅助分析"_s, caption);
        bar->setActiveHeader(item.first);
        demo.workspace()->clickItem(item.first, item.second);
        QCoreApplication::processEvents();
        return demo.workspace()->currentScreen();
    };

    // qobject_cast yields null if a different screen opened, and the assertion catches that.
    auto* comparison = qobject_cast<ui::PriceComparisonScreen*>(open(u"报价对比"_s));
    ASSERT_NE(comparison, nullptr);
    demo.save(u"analysis-compare"_s);
    comparison->detailsCheck()->setChecked(true);
    demo.save(u"analysis-compare-details"_s);
    // The bidder with the most rows of its own under "未对应清单".
    comparison->pages()->setCurrentIndex(1);
    QComboBox* bidders = comparison->unlinkedBidderCombo();
    // Picks the item with the largest number after the first '（'; the strict comparison keeps the
    // earliest of equal counts, index 0 included.
    int most = 0;
    for (int i = 0; i < bidders->count(); ++i)
        if (bidders->itemText(i).section(u'（', 1).toInt() >
            bidders->itemText(most).section(u'（', 1).toInt())
            most = i;
    bidders->setCurrentIndex(most);
    demo.save(u"analysis-compare-unlinked"_s);

    ASSERT_NE(qobject_cast<ui::BidSimilarityScreen*>(open(u"雷同性分析"_s)), nullptr);
    demo.save(u"analysis-similarity"_s);

    auto* charts = qobject_cast<ui::ChartAnalysisScreen*>(open(u"图表分析"_s));
    ASSERT_NE(charts, nullptr);
    demo.save(u"analysis-charts"_s);
    // Each panel writes its own PNG next to the screenshots, and loading it back shows that the
    // file is a readable image.
    for (auto [panel, name] :
         {std::pair{charts->totalsPanel(), u"totals"_s}, std::pair{charts->deviationPanel(), u"deviations"_s},
          std::pair{charts->itemPanel(), u"item"_s}}) {
        const QString path = folder + u"/analysis-chart-"_s + name + u".png"_s;
        EXPECT_TRUE(panel->savePicture(path));
        EXPECT_FALSE(QImage(path).isNull());
    }
    // Messages the program sent to the scripted prompter are collected; any of them fails the test
    // and is printed line by line.
    EXPECT_TRUE(project.prompter.messages().isEmpty())
        << project.prompter.messages().join(u'\n').toStdString();
}
