#include "DemoReviewWindow.h"
#include "MainWindow.h"
#include "ProjectTestSupport.h"
#include "grid/GridView.h"
#include "review/ReviewGrids.h"
#include "review/deviation/PriceDeviationScreen.h"
#include "workspace/NavigationBar.h"
#include "workspace/ProjectWorkspace.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview::ui;

// "报价偏差评审" in the program with the demo project open, after the committee marked unreasonable
// prices of two bidders (stored directly: the marking screens come later) and typed another deviation.
// Runs only when BIDREVIEW_SHOTS_DIR names the folder.
TEST(ReviewDeviationShots, RenderThePriceDeviationScreenOfTheDemoProject)
{
    const QString folder = shelltest::ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    shelltest::ProjectHome project(true);
    // Every tenth bill item of one bidder, every fifth of another, 15 % below the reduced control amount.
    project.db().execute(u"UPDATE FBFX SET isBHLBJ=1, PCJE=round(HJ*0.15,2) WHERE TBRID=?1 AND QDID % 10=0"_s,
                         {2});
    project.db().execute(u"UPDATE FBFX SET isBHLBJ=1, PCJE=round(HJ*0.5,2) WHERE TBRID=?1 AND QDID % 5=0"_s,
                         {4});
    project.db().execute(u"UPDATE TBR SET QTPCJE=12000 WHERE TBRID=?1"_s, {5});
    reviewtest::DemoReviewWindow demo(project, folder);
    ASSERT_NE(demo.workspace(), nullptr);
    auto* screen = qobject_cast<PriceDeviationScreen*>(demo.open(u"报价偏差"_s));
    ASSERT_NE(screen, nullptr);
    screen->grid()->selectGridRow(1);
    demo.save(u"deviation"_s);
}
