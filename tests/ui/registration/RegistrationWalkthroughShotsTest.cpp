#include "MainWindow.h"
#include "ProjectTestSupport.h"
#include "workspace/NavigationBar.h"
#include "workspace/ProjectWorkspace.h"

#include <QDir>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The preparation screens as a new user meets them in the program with the demo project open.
// Runs only when BIDREVIEW_SHOTS_DIR names the folder for the pictures.
TEST(RegistrationWalkthrough, RenderThePreparationScreensInTheMainWindow)
{
    const QString folder = shelltest::ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    shelltest::ProjectHome project(true);
    bidreview::ui::MainWindow window(*project.data);
    window.setStartupDelay(0);
    window.resize(1400, 860);
    window.show();
    bidreview::ui::ProjectWorkspace* workspace = window.openWorkspace();
    ASSERT_NE(workspace, nullptr);
    auto save = [&](const QString& name) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.grab().save(folder + u"/walk-"_s + name + u".png"_s));
    };
    const int preparation = bidreview::ui::ProjectWorkspace::Preparation;
    workspace->clickItem(preparation, 2); // "预算造价文件"
    save(u"control-price"_s);
    ASSERT_NE(workspace->currentScreen(), nullptr);
    auto* tabs = workspace->currentScreen()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    for (int tab = 1; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        save(u"control-price-tab%1"_s.arg(tab));
    }
    workspace->clickItem(preparation, 4); // "投标人"
    save(u"bidders"_s);
    // The main window's own first size: every action column of both grids in sight.
    window.resize(1180, 780);
    save(u"bidders-1180x780"_s);
    workspace->clickItem(preparation, 2);
    save(u"control-price-1180x780"_s);
    const int commerce = bidreview::ui::ProjectWorkspace::CommerceLowestPrice;
    workspace->navigationBar()->setActiveHeader(commerce);
    const auto unbuilt = workspace->navigationBar()->findItem(u"商务标评审"_s, u"主要分部分项"_s);
    workspace->clickItem(unbuilt.first, unbuilt.second);
    save(u"unbuilt-item-notice"_s);
}
