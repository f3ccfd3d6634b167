/*
 * Checks the non-competitive fee screen on the review project: the error count it builds, the red
 * cells for the negative bidder on the structure and summed pages, the storing of the comparison
 * scope from its radio group, and the reject tick. Grids are read by field name through the
 * reviewtest helpers. The structure page has rows only after a bidder and a project node are
 * selected. The scope click has to come before the header-row check, because that click regroups
 * the sums.
 */
#include "ReviewTestSupport.h"
#include "review/noncompetitive/FeeComparisonChoice.h"
#include "review/noncompetitive/NonCompetitiveFeeScreen.h"
#include "store/DataModule.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using bidreview::ui::GridView;
using bidreview::ui::NonCompetitiveFeeScreen;
using bidreview::ui::StructureNodeLevel;

// Opened on the review project: the conclusions are built, 丙's 文明施工费 rate is below the control
// price's on the structure page and its sum is below on the summed page, the scope radio group is
// written back and regroups the sums, and 丙 is rejected at this stage.
TEST(ReviewNonCompetitiveScreen, ComparesByStructureAndSumStoresTheScopeAndRejectsWithCode12)
{
    reviewtest::ReviewHome h;
    NonCompetitiveFeeScreen screen(h.context());
    screen.resize(1300, 800);
    screen.show();
    EXPECT_EQ(screen.objectName(), u"TfrmBKJZFPS"_s);
    EXPECT_EQ(h.tbr(h.ids.negative, u"bkjzfErrorCount"_s).toInt(), 1);
    // The choice starts at type 1 and scope 0, so the later click on button 2 is a real change
    // that has to reach both Config and the parameters.
    EXPECT_EQ(screen.comparisonChoice()->type(), 1);
    EXPECT_EQ(screen.comparisonChoice()->scope(), 0);

    GridView& bidders = *screen.pane()->bidderGrid();
    reviewtest::SelectKey(bidders, h.ids.negative);
    reviewtest::SelectNode(*screen.pane()->tree(), StructureNodeLevel::Project);
    GridView& structure = *screen.grid(NonCompetitiveFeeScreen::StructurePage);
    const int civil = reviewtest::RowOfText(structure, u"Y.XMMC"_s, u"文明施工费"_s);
    const int temporary = reviewtest::RowOfText(structure, u"Y.XMMC"_s, u"临时设施费"_s);
    ASSERT_GE(civil, 0);
    ASSERT_GE(temporary, 0);
    EXPECT_EQ(reviewtest::CellColor(structure, civil, u"T.FL"_s), structure.gridModel()->colors().error);
    // 临时设施费 on the same page is the counter-case. It shows the red on 文明施工费 comes from that row's
    // own comparison and not from a colour on the whole column.
    EXPECT_NE(reviewtest::CellColor(structure, temporary, u"T.FL"_s), structure.gridModel()->colors().error);
    reviewtest::SaveShot(screen, u"noncompetitive-structure"_s);

    screen.pane()->pages()->setCurrentIndex(NonCompetitiveFeeScreen::SummedPage);
    GridView& sums = *screen.grid(NonCompetitiveFeeScreen::SummedPage);
    // Under scope 0 the summed page holds exactly these two rows, in this order.
    EXPECT_EQ(reviewtest::ColumnTexts(sums, u"TXMMC"_s), (QStringList{u"临时设施"_s, u"文明施工"_s}));
    const int civilSum = reviewtest::RowOfText(sums, u"TXMMC"_s, u"文明施工"_s);
    EXPECT_EQ(reviewtest::CellColor(sums, civilSum, u"TJE"_s), sums.gridModel()->colors().error);

    screen.comparisonChoice()->scopeGroup()->button(2)->click(); // 单位工程
    EXPECT_EQ(h.project.scalar(u"SELECT value FROM Config WHERE mc='不可竞争费比较范围'"_s, {}).toString(),
              u"2"_s);
    EXPECT_EQ(h.project.data->parameters().nonCompetitiveFeeCompareScope, 2);
    // Only the presence of a row with this joined label is checked, not the full list under the
    // new grouping.
    EXPECT_GE(reviewtest::RowOfText(sums, u"TXMMC"_s, u"综合楼 --> 建筑工程"_s), 0)
        << "a header row per unit project";
    reviewtest::SaveShot(screen, u"noncompetitive-sums"_s);

    // Ticking fjtb for the negative bidder stores 12 in its FBLX, and the empty prompter shows
    // that nothing was reported as failed.
    reviewtest::ClickTick(bidders, reviewtest::RowOfKey(bidders, h.ids.negative), u"fjtb"_s);
    EXPECT_EQ(h.fblx(h.ids.negative), 12);
    EXPECT_TRUE(h.project.prompter.messages().isEmpty())
        << h.project.prompter.messages().join(u'\n').toStdString();
}
