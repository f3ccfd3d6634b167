/*
 * Renders pictures of the main bill-item, main measure-item and non-competitive fee screens on the
 * demo project, and is skipped unless a shots folder is set. Before the window opens, two helpers
 * change the database directly. One marks the control price's main items; the other links one
 * bidder's rate-priced measures by hand, so the screens have findings and matches to show. Each
 * screen is then opened by its navigation caption, a bidder is chosen by name, and a picture is
 * saved for each page or filter state.
 */
#include "DemoReviewWindow.h"
#include "MainWindow.h"
#include "ReviewTestSupport.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "matching/ManualMatching.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPane.h"
#include "review/mainitems/MainBillItemsScreen.h"
#include "review/mainitems/MainMeasureItemsScreen.h"
#include "review/noncompetitive/FeeComparisonChoice.h"
#include "review/noncompetitive/NonCompetitiveFeeScreen.h"
#include "store/RowSet.h"
#include "workspace/NavigationBar.h"
#include "workspace/ProjectWorkspace.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview::ui;

namespace {

// Calls selectGridRow for every model row whose TBR text equals the name. When no row matches,
// nothing is called and the selection stays as it was.
void SelectBidder(ReviewPane& pane, const QString& name)
{
    GridModel& model = *pane.bidderGrid()->gridModel();
    const int column = ColumnOfField(*pane.bidderGrid(), u"TBR"_s);
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.text(r, column) == name)
            pane.bidderGrid()->selectGridRow(r);
}

// The committee's main items of the demo: the first and third bill item of every division and every
// 综合脚手架, so 闽江's negative price falls on a main item.
void MarkDemoMainItems(shelltest::ProjectHome& project)
{
    // count() serves here to read the single TBRID of the control-price bid, the one with IsYSZJ
    // set.
    const qint64 control = project.count(u"SELECT TBRID FROM TBR WHERE IsYSZJ<>0"_s);
    // The correlated subquery ranks each control-price bill item inside its division by counting
    // the items of the same FBID whose QDID is not greater than its own. For example, QDIDs 10, 12
    // and 15 in one division rank 1, 2 and 3, so 10 and 15 are marked.
    project.db().execute(u"UPDATE FBFX SET iszyxm=1 WHERE TBRID=?1 AND (SELECT count(*) FROM FBFX p WHERE "
                         "p.FBID=FBFX.FBID AND p.QDID<=FBFX.QDID) IN (1, 3)"_s,
                         {control});
    // Every 综合脚手架 measure of the control price is marked, whatever its position.
    project.db().execute(u"UPDATE DECS SET iszyxm=1 WHERE TBRID=?1 AND XMMC='综合脚手架'"_s, {control});
}

// The demo's rate-priced measure items lie outside any division, where matching leaves them to the
// committee: the bidder's are linked by hand ("选择项目") to the control price's of the same name.
void LinkRateMeasuresByHand(shelltest::ProjectHome& project, const QString& bidderName)
{
    bidreview::store::Database& db = project.db();
    const qint64 control = project.count(u"SELECT TBRID FROM TBR WHERE IsYSZJ<>0"_s);
    // The bidder is looked up by its exact TBR name.
    const qint64 bidder = project.count(u"SELECT TBRID FROM TBR WHERE TBR=?1"_s, {bidderName});
    for (bidreview::store::RowSet items =
             db.query(u"SELECT CSID, XMMC FROM FLCS WHERE TBRID=?1"_s, {control});
         !items.atEnd(); items.next()) {
        const qint64 item = items.value(0).toLongLong();
        // For each control-price FLCS item, MatchRateMeasure is called for every candidate of the
        // bidder whose XMMC equals the item's name.
        bidreview::store::RowSet candidates =
            bidreview::matching::MeasureCandidateRows(db, u"FLCS"_s, bidder, 0, item);
        for (; !candidates.atEnd(); candidates.next())
            if (candidates.value(u"XMMC"_s) == items.value(1))
                bidreview::matching::MatchRateMeasure(db, bidder, 0, item,
                                                      candidates.value(u"CSID"_s).toLongLong());
    }
}

} // namespace

// The main-item and non-competitive fee screens in the program with the demo project open. Runs only
// when BIDREVIEW_SHOTS_DIR names the folder.
TEST(ReviewPriceLevelShots, RenderTheMainItemAndNonCompetitiveFeeScreensOfTheDemoProject)
{
    const QString folder = shelltest::ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    shelltest::ProjectHome project(true);
    MarkDemoMainItems(project);
    LinkRateMeasuresByHand(project, u"榕城建筑工程有限公司"_s);
    // The marks and links are written before the window is created, so the screens opened below
    // read them from the database.
    reviewtest::DemoReviewWindow demo(project, folder);
    ASSERT_NE(demo.workspace(), nullptr);
    auto save = [&](const QString& name) { demo.save(name); };
    auto open = [&](const QString& caption) { return demo.open(caption); };

    auto* bill = qobject_cast<MainBillItemsScreen*>(open(u"主要分部分项"_s));
    ASSERT_NE(bill, nullptr);
    SelectBidder(*bill->pane(), u"闽江建工集团有限公司"_s);
    save(u"mainitems-bill"_s);
    // Filter index 1 switches the bill grid to problem rows, which is saved as its own picture.
    bill->viewFilter()->setCurrentIndex(1);
    save(u"mainitems-bill-problems"_s);

    auto* measures = qobject_cast<MainMeasureItemsScreen*>(open(u"主要措施项目"_s));
    ASSERT_NE(measures, nullptr);
    SelectBidder(*measures->pane(), u"东南建设集团有限公司"_s);
    save(u"mainitems-measures"_s);

    auto* fees = qobject_cast<NonCompetitiveFeeScreen*>(open(u"措施不可竞争费"_s));
    ASSERT_NE(fees, nullptr);
    SelectBidder(*fees->pane(), u"榕城建筑工程有限公司"_s);
    // A unit-project node is chosen, so the structure and shortfall pictures show figures at that
    // level.
    reviewtest::SelectNode(*fees->pane()->tree(), StructureNodeLevel::UnitProject);
    save(u"noncompetitive-structure"_s);
    fees->pane()->pages()->setCurrentIndex(NonCompetitiveFeeScreen::ShortfallPage);
    save(u"noncompetitive-shortfalls"_s);
    fees->pane()->pages()->setCurrentIndex(NonCompetitiveFeeScreen::SummedPage);
    // Button 2 is the unit-project scope. It is clicked before the summed page's picture so that
    // the sums are grouped by unit project.
    fees->comparisonChoice()->scopeGroup()->button(2)->click();
    save(u"noncompetitive-sums"_s);
}
