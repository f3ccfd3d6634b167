/*
 * Drives the materials review screen on the review project through the reviewtest helpers,
 * checking stored values and grid contents after each user action. A bidder and a unit-project
 * node are selected first; the comparison grid is read, then the show-unmatched box is clicked, a
 * word is typed into the search panel and the reject column is ticked. Each check relies on the
 * steps before it, so they must stay in this order.
 */
#include "ReviewTestSupport.h"
#include "review/materials/MaterialSearchPanel.h"
#include "review/materials/MaterialsReviewScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using bidreview::ui::GridView;
using bidreview::ui::MaterialsReviewScreen;
using bidreview::ui::StructureNodeLevel;

// Opened on the review project: 乙's cement exactly 15 % below is red and counted, "显示未对应材料" is
// stored and brings the missing tower crane into list and count, the search finds 乙's sand by a typed
// word, and 乙 is rejected at this stage.
TEST(ReviewMaterialsScreen, ShowsDropsCountsUnmatchedMaterialsSearchesAndRejectsWithCode13)
{
    reviewtest::ReviewHome h;
    MaterialsReviewScreen screen(h.context());
    screen.resize(1400, 800);
    screen.show();
    EXPECT_EQ(screen.objectName(), u"TfrmCLYSB"_s);
    // Before the unmatched box is ticked the count is 1, which covers only the cement. It rises to
    // 2 once the crane is included below.
    EXPECT_EQ(h.tbr(h.ids.changed, u"clerrCount"_s).toInt(), 1);

    reviewtest::SelectKey(*screen.pane()->bidderGrid(), h.ids.changed);
    reviewtest::SelectNode(*screen.pane()->tree(), StructureNodeLevel::UnitProject);
    GridView& comparison = *screen.comparisonGrid();
    // RowOfText returns -1 when no row holds the text, which is why an ASSERT_GE guards every row
    // before it is used.
    const int cement = reviewtest::RowOfText(comparison, u"y.mc"_s, u"普通硅酸盐水泥"_s);
    ASSERT_GE(cement, 0);
    EXPECT_EQ(comparison.gridModel()->text(cement, bidreview::ui::ColumnOfField(comparison, u"xjbl"_s)),
              u"15.00"_s);
    EXPECT_EQ(reviewtest::CellColor(comparison, cement, u"t.mc"_s), comparison.gridModel()->colors().error);
    EXPECT_EQ(reviewtest::RowOfText(comparison, u"y.mc"_s, u"塔式起重机"_s), -1);

    // One click both stores the parameter and refills the same comparison grid, so the reference
    // taken above is searched again for the crane.
    QTest::mouseClick(screen.showUnmatched(), Qt::LeftButton);
    EXPECT_TRUE(h.project.data->parameters().showUnmatchedMaterials);
    EXPECT_EQ(h.tbr(h.ids.changed, u"clerrCount"_s).toInt(), 2);
    const int crane = reviewtest::RowOfText(comparison, u"y.mc"_s, u"塔式起重机"_s);
    ASSERT_GE(crane, 0);
    EXPECT_EQ(reviewtest::CellColor(comparison, crane, u"y.mc"_s), comparison.gridModel()->colors().error);

    // setText alone, with no key events, filters the panel's grid, since the next line reads the
    // grid at once.
    screen.searchPanel()->text()->setText(u"中"_s);
    EXPECT_EQ(reviewtest::ColumnTexts(*screen.searchPanel()->grid(), u"MC"_s), QStringList{u"中砂"_s});
    reviewtest::SaveShot(screen, u"materials"_s);

    // Ticking fjtb on the changed bidder's row writes its FBLX for this stage. The empty prompter
    // shows that no message reported a failed write.
    reviewtest::ClickTick(*screen.pane()->bidderGrid(),
                          reviewtest::RowOfKey(*screen.pane()->bidderGrid(), h.ids.changed), u"fjtb"_s);
    EXPECT_EQ(h.fblx(h.ids.changed), 13);
    EXPECT_TRUE(h.project.prompter.messages().isEmpty())
        << h.project.prompter.messages().join(u'\n').toStdString();
}
