/*
 * Checks BillConformityScreen on the ReviewHome project. Selecting a bidder in the pane's list
 * drives the item page's comparison grid, which colours only the cells that differ. The unmatched
 * sub-page lists the bidder's extra items beside the control's missing ones; linking one of each
 * clears both counts stored in TBR. The last step is the stage's reject tick. The reviewtest
 * helpers find rows by key or text, read cell colours and click ticks.
 */
#include "ReviewTestSupport.h"
#include "review/conformity/BillConformityScreen.h"
#include "review/conformity/ConformityItemPage.h"

#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using bidreview::ui::BillConformityScreen;
using bidreview::ui::ConformityItemPage;
using bidreview::ui::GridView;
using bidreview::ui::StructureNodeLevel;

// Opened on the review project: 乙's changed quantity and features in the error colour, its extra
// and missing bill items linked by hand on "多项漏项", and 乙 rejected at this stage.
TEST(ReviewConformityScreen, ShowsChangesLinksAnExtraItemByHandAndRejectsWithCode8)
{
    reviewtest::ReviewHome h;
    BillConformityScreen screen(h.context());
    screen.resize(1300, 800);
    screen.show();
    EXPECT_EQ(screen.objectName(), u"TfrmCheckQD"_s);
    EXPECT_EQ(screen.windowTitle(), u"清单核对"_s);
    GridView& bidders = *screen.pane()->bidderGrid();
    // The review project has three bidders besides the control.
    EXPECT_EQ(bidders.gridModel()->dataRowCount(), 3);
    // Before linking, the changed bidder has one extra item and one missing item.
    EXPECT_EQ(h.tbr(h.ids.changed, u"AddFBFXCount"_s).toInt(), 1);
    EXPECT_EQ(h.tbr(h.ids.changed, u"LostFBFXCount"_s).toInt(), 1);

    reviewtest::SelectKey(bidders, h.ids.changed);
    ConformityItemPage& page = *screen.page(BillConformityScreen::BillItemsPage);
    GridView& pairs = *page.comparisonGrid();
    const QColor error = pairs.gridModel()->colors().error;
    // Rows are found by the bidder-side name. The ASSERTs stop the test if a row is missing, since
    // -1 would otherwise be used as a row index.
    const int levelled = reviewtest::RowOfText(pairs, u"y.XMMC"_s, u"平整场地"_s);
    const int dug = reviewtest::RowOfText(pairs, u"y.XMMC"_s, u"挖一般土方"_s);
    ASSERT_GE(levelled, 0);
    ASSERT_GE(dug, 0);
    // Only the differing quantity cell takes the error colour, not the name cell of the same row.
    EXPECT_EQ(reviewtest::CellColor(pairs, levelled, u"t.GCSL"_s), error);
    EXPECT_NE(reviewtest::CellColor(pairs, levelled, u"t.XMMC"_s), error);
    EXPECT_EQ(reviewtest::CellColor(pairs, dug, u"y.XMMC"_s), error);

    reviewtest::SaveShot(screen, u"conformity-pairs"_s);
    page.subPages()->setCurrentIndex(ConformityItemPage::UnmatchedPage);
    // The project node is selected so the unmatched lists cover the whole project.
    reviewtest::SelectNode(*screen.pane()->tree(), StructureNodeLevel::Project);
    EXPECT_EQ(reviewtest::ColumnTexts(*page.bidderRows(), u"XMMC"_s), QStringList{u"挖沟槽土方"_s});
    // The item without code or unit is not reviewed by default.
    EXPECT_EQ(reviewtest::ColumnTexts(*page.controlRows(), u"XMMC"_s), QStringList{u"砖基础"_s});
    // One row is selected in each list before "btnLink"; the link pairs the two selected rows.
    page.bidderRows()->selectGridRow(0);
    page.controlRows()->selectGridRow(0);
    QTest::mouseClick(page.findChild<QPushButton*>(u"btnLink"_s), Qt::LeftButton);
    // After the link, both counts drop to 0, the bidder's unmatched list empties, and the pane
    // stays on the same bidder.
    EXPECT_EQ(h.tbr(h.ids.changed, u"AddFBFXCount"_s).toInt(), 0);
    EXPECT_EQ(h.tbr(h.ids.changed, u"LostFBFXCount"_s).toInt(), 0);
    EXPECT_EQ(page.bidderRows()->gridModel()->dataRowCount(), 0);
    EXPECT_EQ(screen.pane()->currentBidder(), h.ids.changed);

    // The reject tick of this stage stores 8 as the bidder's code.
    reviewtest::ClickTick(bidders, reviewtest::RowOfKey(bidders, h.ids.changed), u"fjtb"_s);
    EXPECT_EQ(h.fblx(h.ids.changed), 8);
    EXPECT_TRUE(h.project.prompter.messages().isEmpty())
        << h.project.prompter.messages().join(u'\n').toStdString();
}
