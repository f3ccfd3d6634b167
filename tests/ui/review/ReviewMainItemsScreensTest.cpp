/*
 * Checks MainBillItemsScreen and MainMeasureItemsScreen on the ReviewHome project. Each test
 * selects the negative bidder and the project node and reads a count from TBR and cell colours. It
 * then opens a modal dialog from a row action, which shelltest::ModalAnswerer handles as soon as
 * it shows, and finishes with the stage's reject tick. The bill test first marks a second control
 * main item, which gives the relink dialog another item to choose.
 */
#include "ReviewTestSupport.h"
#include "ShellTestSupport.h"
#include "matching/QuantityMeasureMatchDialog.h"
#include "matching/RelinkBillItemDialog.h"
#include "review/mainitems/MainBillItemsScreen.h"
#include "review/mainitems/MainMeasureItemsScreen.h"

#include <QComboBox>

using namespace Qt::StringLiterals;
using bidreview::ui::GridView;
using bidreview::ui::MainBillItemsScreen;
using bidreview::ui::MainMeasureItemsScreen;
using bidreview::ui::StructureNodeLevel;

// Opened on the review project: 丙's main bill item 挖一般土方 (at -20, 200 % below) is counted and
// drawn in the error colour, 乙 shows no problem, "较正编号..." exchanges 丙's links with another main
// item of the division, and 丙 is rejected at this stage.
TEST(ReviewMainItemsScreens, BillItemsShowTheDropRelinkAndRejectWithCode10)
{
    reviewtest::ReviewHome h;
    // Makes 平整场地 a main item on the control side, so the grid lists two main items and the relink
    // has a target.
    h.project.db().execute(u"UPDATE FBFX SET iszyxm=1 WHERE TBRID=?1 AND XMMC='平整场地'"_s, {h.ids.control});
    MainBillItemsScreen screen(h.context());
    screen.resize(1300, 800);
    screen.show();
    EXPECT_EQ(screen.objectName(), u"TfrmZYXMQD"_s);
    // Only 挖一般土方 counts as a drop for this bidder.
    EXPECT_EQ(h.tbr(h.ids.negative, u"zyfbfxCount"_s).toInt(), 1);

    GridView& bidders = *screen.pane()->bidderGrid();
    reviewtest::SelectKey(bidders, h.ids.negative);
    reviewtest::SelectNode(*screen.pane()->tree(), StructureNodeLevel::Project);
    GridView& grid = *screen.grid();
    ASSERT_EQ(reviewtest::ColumnTexts(grid, u"XMMC"_s), (QStringList{u"平整场地"_s, u"挖一般土方"_s}));
    // The dropped item is drawn in the error colour, the other main item is not.
    EXPECT_EQ(reviewtest::CellColor(grid, 1, u"XMMC"_s), grid.gridModel()->colors().error);
    EXPECT_NE(reviewtest::CellColor(grid, 0, u"XMMC"_s), grid.gridModel()->colors().error);
    reviewtest::SaveShot(screen, u"main-bill-items"_s);

    // With the problem filter on, the changed bidder lists no rows. The filter is then reset and
    // the negative bidder reselected, so the relink acts on that bidder's rows.
    reviewtest::SelectKey(bidders, h.ids.changed);
    screen.viewFilter()->setCurrentIndex(1); // 显示问题清单
    EXPECT_EQ(grid.gridModel()->dataRowCount(), 0);
    screen.viewFilter()->setCurrentIndex(0);
    reviewtest::SelectKey(bidders, h.ids.negative);

    // The control item's QDID, read through count as a single value, against which the relinked
    // DYID is compared.
    const qint64 levelling =
        h.project.count(u"SELECT QDID FROM FBFX WHERE TBRID=?1 AND XMMC='平整场地'"_s, {h.ids.control});
    shelltest::ModalAnswerer answerer;
    QString title;
    // Runs when the dialog opens modally. It records the title, picks row 0 and confirms. An
    // ASSERT failing here only returns from the lambda.
    answerer.setDialogHandler([&title](QDialog* shown) {
        title = shown->windowTitle();
        auto* dialog = qobject_cast<bidreview::ui::RelinkBillItemDialog*>(shown);
        ASSERT_NE(dialog, nullptr);
        dialog->grid()->selectGridRow(0); // 平整场地
        dialog->confirm();
    });
    // Row 1 is 挖一般土方. After the dialog confirms, that item's DYID equals the QDID of the control's
    // 平整场地.
    screen.relinkRow(1);
    EXPECT_EQ(title, u"手动对应清单编号"_s);
    EXPECT_EQ(
        h.project.count(u"SELECT DYID FROM FBFX WHERE TBRID=?1 AND XMMC='挖一般土方'"_s, {h.ids.negative}),
        levelling);

    // This stage's reject tick stores code 10.
    reviewtest::ClickTick(bidders, reviewtest::RowOfKey(bidders, h.ids.negative), u"fjtb"_s);
    EXPECT_EQ(h.fblx(h.ids.negative), 10);
    EXPECT_TRUE(h.project.prompter.messages().isEmpty())
        << h.project.prompter.messages().join(u'\n').toStdString();
}

// 丙's main measure item 综合脚手架 (at -10) in the error colour, listed once per bidder item;
// "选择项目" opens "匹配措施项目"; the reject tick writes code 11.
TEST(ReviewMainItemsScreens, MeasureItemsShowTheDropChooseAndRejectWithCode11)
{
    reviewtest::ReviewHome h;
    MainMeasureItemsScreen screen(h.context());
    screen.resize(1300, 800);
    screen.show();
    EXPECT_EQ(screen.objectName(), u"TfrmZYCSXMPS"_s);
    // One main measure item of this bidder is counted as a drop.
    EXPECT_EQ(h.tbr(h.ids.negative, u"zycsxmCount"_s).toInt(), 1);

    GridView& bidders = *screen.pane()->bidderGrid();
    reviewtest::SelectKey(bidders, h.ids.negative);
    reviewtest::SelectNode(*screen.pane()->tree(), StructureNodeLevel::Project);
    // Index 1 shows only items with a problem, leaving the single 综合脚手架 row.
    screen.viewFilter()->setCurrentIndex(1); // 显示问题清单
    GridView& grid = *screen.grid();
    ASSERT_EQ(reviewtest::ColumnTexts(grid, u"Y.XMMC"_s), QStringList{u"综合脚手架"_s});
    EXPECT_EQ(reviewtest::CellColor(grid, 0, u"T.XMMC"_s), grid.gridModel()->colors().error);
    reviewtest::SaveShot(screen, u"main-measure-items"_s);

    shelltest::ModalAnswerer answerer;
    QString title;
    // The dialog is rejected, so nothing is changed and only its title is checked.
    answerer.setDialogHandler([&title](QDialog* shown) {
        title = shown->windowTitle();
        shown->reject();
    });
    screen.chooseItem(0);
    EXPECT_EQ(title, u"匹配措施项目"_s);

    // This stage's reject tick stores code 11.
    reviewtest::ClickTick(bidders, reviewtest::RowOfKey(bidders, h.ids.negative), u"fjtb"_s);
    EXPECT_EQ(h.fblx(h.ids.negative), 11);
    EXPECT_TRUE(h.project.prompter.messages().isEmpty())
        << h.project.prompter.messages().join(u'\n').toStdString();
}
