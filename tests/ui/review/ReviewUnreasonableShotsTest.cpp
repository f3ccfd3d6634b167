#include "DemoReviewWindow.h"
#include "MainWindow.h"
#include "ProjectTestSupport.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPane.h"
#include "review/unreasonable/UnreasonableBillItemsScreen.h"
#include "review/unreasonable/UnreasonableMeasureItemsScreen.h"
#include "workspace/ProjectWorkspace.h"

#include <QComboBox>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview::ui;

namespace {

void SelectBidder(ReviewPane& pane, qint64 bidder)
{
    GridView& grid = *pane.bidderGrid();
    for (int r = 0; r < grid.gridModel()->rowCount(); ++r)
        if (KeyOfRow(grid, r) == bidder)
            grid.selectGridRow(r);
}

// The demo carries no consumption breakdowns: the first linked bill item of bidder 2 and its control
// item get one each, the bidder using less steel and another labour code.
qint64 GiveFirstItemConsumption(shelltest::ProjectHome& project)
{
    bidreview::store::Database& db = project.db();
    const qint64 item =
        project.count(u"SELECT QDID FROM FBFX WHERE TBRID=2 AND DYID>0 ORDER BY QDID LIMIT 1"_s);
    const qint64 control = project.count(u"SELECT DYID FROM FBFX WHERE QDID=?1"_s, {item});
    db.execute(u"UPDATE FBFX SET HLXML=?1 WHERE QDID=?2"_s,
               {u"<QDXM><DE GCSL=\"2\"><DEXHL><CLHL BH=\"001000000\" MC=\"综合工日\" DW=\"工日\" SL=\"0.5\"/>"
                u"<CLHL BH=\"001000185\" MC=\"热轧带肋钢筋\" DW=\"t\" SL=\"0.25\"/>"
                u"<CLHL BH=\"002000010\" MC=\"水\" DW=\"m3\" SL=\"0.1\"/></DEXHL></DE></QDXM>"_s,
                control});
    db.execute(u"UPDATE FBFX SET HLXML=?1 WHERE QDID=?2"_s,
               {u"<QDXM><DE GCSL=\"1\"><DEXHL><CLHL BH=\"X01000000\" MC=\"人工\" DW=\"工日\" SL=\"0.9\"/>"
                u"<CLHL BH=\"001000185\" MC=\"热轧带肋钢筋\" DW=\"t\" SL=\"0.4\"/></DEXHL></DE></QDXM>"_s,
                item});
    return control;
}

} // namespace

// "合理性分部分项评审" (both pages) and "措施项目评审" in the program with the demo project open, after
// the committee marked bidder 2's unreasonable prices. Runs only when BIDREVIEW_SHOTS_DIR names the folder.
TEST(ReviewUnreasonableShots, RenderTheUnreasonablePriceScreensOfTheDemoProject)
{
    const QString folder = shelltest::ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    shelltest::ProjectHome project(true);
    const qint64 control = GiveFirstItemConsumption(project);
    reviewtest::DemoReviewWindow demo(project, folder);
    ASSERT_NE(demo.workspace(), nullptr);

    auto* bill = qobject_cast<UnreasonableBillItemsScreen*>(demo.open(u"分部分项"_s));
    ASSERT_NE(bill, nullptr);
    // The demo's bids stay about 8 % below the control price: a threshold of 8 % shows findings.
    bill->pane()->reviewContext().parameters.reasonableItemDropPercent = 8;
    SelectBidder(*bill->pane(), 2);
    bill->runMarkCommand(true, false);
    GridView& grid = *bill->grid();
    for (int r = 0; r < grid.gridModel()->rowCount(); ++r)
        if (KeyOfRow(grid, r) == control)
            grid.selectGridRow(r);
    if (auto* details = bill->findChild<QTabWidget*>(u"pcDetails"_s))
        details->setCurrentIndex(1);
    demo.save(u"unreasonable-bill"_s);
    bill->pane()->pages()->setCurrentIndex(1);
    bill->scope()->setCurrentIndex(0); // 显示全部材料
    demo.save(u"unreasonable-consumption"_s);

    auto* measures = qobject_cast<UnreasonableMeasureItemsScreen*>(demo.open(u"措施项目"_s));
    ASSERT_NE(measures, nullptr);
    measures->pane()->reviewContext().parameters.reasonableItemDropPercent = 8;
    SelectBidder(*measures->pane(), 2);
    measures->runMarkCommand(true, false);
    demo.save(u"unreasonable-measures"_s);
}
