/*
 * Takes pictures of "算术性修正" opened through the main window's navigation on the demo project, one
 * per tab and page, each named "correction-" plus the page. Each page switch is followed by a
 * save, and DemoReviewWindow::save processes events before grabbing, so each picture shows the
 * page just selected.
 */
#include "DemoReviewWindow.h"
#include "MainWindow.h"
#include "ProjectTestSupport.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPane.h"
#include "review/correction/ArithmeticCorrectionScreen.h"
#include "workspace/NavigationBar.h"
#include "workspace/ProjectWorkspace.h"

#include <QComboBox>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview::ui;

// "算术性修正" in the program with the demo project open, page by page. Runs only when
// BIDREVIEW_SHOTS_DIR names the folder.
TEST(ReviewCorrectionShots, RenderTheCorrectionScreenOfTheDemoProject)
{
    const QString folder = shelltest::ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    shelltest::ProjectHome project(true);
    reviewtest::DemoReviewWindow demo(project, folder);
    ASSERT_NE(demo.workspace(), nullptr);
    // Prefixes every picture name with "correction-", giving files such as
    // review-correction-items.png.
    auto save = [&](const QString& name) { demo.save(u"correction-"_s + name); };
    // qobject_cast yields null if the shown screen is not the correction screen, and the ASSERT
    // then stops the run.
    auto* screen = qobject_cast<ArithmeticCorrectionScreen*>(demo.open(u"算术性修正"_s));
    ASSERT_NE(screen, nullptr);

    // Taken before any tab is changed, so it shows the screen as it opens.
    save(u"single-projects"_s);
    QTabWidget& tabs = *screen->consistencyTabs();
    tabs.setCurrentIndex(ArithmeticCorrectionScreen::UnitProjectsTab);
    save(u"unit-projects"_s);
    tabs.setCurrentIndex(ArithmeticCorrectionScreen::FeeSummaryTab);
    save(u"fee-summary"_s);
    screen->pane()->pages()->setCurrentIndex(ArithmeticCorrectionScreen::ItemsPage);
    save(u"items"_s);
    screen->pane()->pages()->setCurrentIndex(ArithmeticCorrectionScreen::ConclusionPage);
    save(u"conclusion"_s);
    screen->pane()->pages()->setCurrentIndex(ArithmeticCorrectionScreen::LabourPage);
    save(u"labour"_s);
}
