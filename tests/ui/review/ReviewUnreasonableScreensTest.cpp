/*
 * Drives the two unreasonable-price review screens against the small review project. Each test
 * lowers one item of 丙 to 70 % of the control price, opens the screen, and checks the colour, the
 * stored deviation and the reject code written to TBR. The database is read back after each user
 * action, so the checks cover what the screens write as well as what they draw. The bill test also
 * runs the menu's mark commands and checks that the relink dialog opens in its own mode, that a
 * row with no item of the bidder refuses its tick, and that a match request with no control
 * resource changes no links.
 */
#include "ReviewTestSupport.h"
#include "ShellTestSupport.h"
#include "matching/RelinkBillItemDialog.h"
#include "review/materials/MaterialSearchPanel.h"
#include "review/unreasonable/ConsumptionGrids.h"
#include "review/unreasonable/UnreasonableBillItemsScreen.h"
#include "review/unreasonable/UnreasonableMeasureItemsScreen.h"
#include "workspace/ScreenCode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using bidreview::ui::GridView;
using bidreview::ui::RelinkBillItemDialog;
using bidreview::ui::StructureNodeLevel;
using bidreview::ui::UnreasonableBillItemsScreen;
using bidreview::ui::UnreasonableMeasureItemsScreen;

namespace {

// 丙's item of that name at 70 % of the control price's (a drop of 30 %, beyond 合理项目下降比例 20).
void PriceBelowControl(reviewtest::ReviewHome& h, const QString& table, const QString& name)
{
    // The subquery takes the control bidder's HJ for the same XMMC, so the item becomes 0.7 times
    // it; with no such control item the subquery gives NULL. Only 丙's rows with that name change,
    // and BFB is set to 30 with them.
    h.project.db().execute(
        u"UPDATE %1 SET HJ=(SELECT y.HJ*0.7 FROM %1 y WHERE y.TBRID=?2 AND y.XMMC=?3), BFB=30 "
        "WHERE TBRID=?1 AND XMMC=?3"_s.arg(table),
        {h.ids.negative, h.ids.control, name});
}

double Deviation(reviewtest::ReviewHome& h, const QString& table, qint64 bidder, const QString& name)
{
    return h.project.scalar(u"SELECT PCJE FROM %1 WHERE TBRID=?1 AND XMMC=?2"_s.arg(table), {bidder, name})
        .toDouble();
}

} // namespace

// 丙's 平整场地 30 % below the control price is drawn in the error colour; its tick stores the
// deviation (control HJ x 0.8 - 丙's HJ) and shows it; 乙's row without an item of 乙 cannot be ticked;
// the menu's commands unmark and mark again; on "材料消耗量对比" "匹配" with no control resource chosen
// writes nothing; 丙 is rejected at this stage with code 15.
TEST(ReviewUnreasonableScreens, BillItemsMarkTheDeviationAndRejectWithCode15)
{
    reviewtest::ReviewHome h;
    PriceBelowControl(h, u"FBFX"_s, u"平整场地"_s);
    const double control =
        h.project.scalar(u"SELECT HJ FROM FBFX WHERE TBRID=?1 AND XMMC='平整场地'"_s, {h.ids.control})
            .toDouble();
    UnreasonableBillItemsScreen screen(h.context());
    screen.resize(1400, 900);
    screen.show();
    EXPECT_EQ(screen.objectName(), u"TfrmHLXFBFX"_s);
    // 丙's count of unreasonable items is already 1 once the screen is built and shown, before any
    // tick.
    EXPECT_EQ(h.tbr(h.ids.negative, u"hlxfbfxCount"_s).toInt(), 1);

    GridView& bidders = *screen.pane()->bidderGrid();
    reviewtest::SelectKey(bidders, h.ids.negative);
    reviewtest::SelectNode(*screen.pane()->tree(), StructureNodeLevel::Project);
    GridView& grid = *screen.grid();
    const int levelling = reviewtest::RowOfText(grid, u"XMMC"_s, u"平整场地"_s);
    ASSERT_GE(levelling, 0);
    EXPECT_FALSE(reviewtest::ColumnTexts(grid, u"XMMC"_s).contains(u"挖一般土方"_s)) << "a main item";
    EXPECT_EQ(reviewtest::CellColor(grid, levelling, u"XMMC"_s), grid.gridModel()->colors().error);

    reviewtest::ClickTick(grid, levelling, u"isBHLBJ"_s);
    EXPECT_NEAR(Deviation(h, u"FBFX"_s, h.ids.negative, u"平整场地"_s), control * 0.1, 1e-6);
    // The grid shows the stored deviation to two decimals, as QString::number formats it with 'f'
    // and 2.
    EXPECT_EQ(grid.gridModel()->text(levelling, bidreview::ui::ColumnOfField(grid, u"PCJE"_s)),
              QString::number(control * 0.1, 'f', 2));

    // The first argument chooses unmarking (false) or marking (true); unmarking also clears the
    // hand tick made above, and marking again stores the same deviation.
    screen.runMarkCommand(false, false);
    EXPECT_EQ(Deviation(h, u"FBFX"_s, h.ids.negative, u"平整场地"_s), 0) << "unmarking clears hand ticks";
    screen.runMarkCommand(true, false);
    EXPECT_NEAR(Deviation(h, u"FBFX"_s, h.ids.negative, u"平整场地"_s), control * 0.1, 1e-6);
    EXPECT_TRUE(
        reviewtest::IsTicked(grid, reviewtest::RowOfText(grid, u"XMMC"_s, u"平整场地"_s), u"isBHLBJ"_s));
    reviewtest::SaveShot(screen, u"unreasonable-bill-items"_s);

    shelltest::ModalAnswerer answerer;
    QString title;
    auto mode = bidreview::matching::RelinkMode::MainItems;
    // Records the dialog's title and, if it is the relink dialog, its mode, then rejects it so
    // relinkRow returns without relinking. mode starts as MainItems, so the check below fails
    // unless the dialog reported UnreasonablePrices.
    answerer.setDialogHandler([&title, &mode](QDialog* shown) {
        title = shown->windowTitle();
        if (const auto* dialog = qobject_cast<RelinkBillItemDialog*>(shown))
            mode = dialog->mode();
        shown->reject();
    });
    screen.relinkRow(reviewtest::RowOfText(grid, u"XMMC"_s, u"平整场地"_s));
    EXPECT_EQ(title, u"手动对应清单编号"_s);
    EXPECT_EQ(mode, bidreview::matching::RelinkMode::UnreasonablePrices);

    reviewtest::SelectKey(bidders, h.ids.changed);
    const int missing = reviewtest::RowOfText(grid, u"XMMC"_s, u"砖基础"_s);
    ASSERT_GE(missing, 0);
    reviewtest::ClickTick(grid, missing, u"isBHLBJ"_s);
    EXPECT_FALSE(reviewtest::IsTicked(grid, missing, u"isBHLBJ"_s)) << "乙 has no 砖基础";

    reviewtest::SelectKey(bidders, h.ids.negative);
    screen.pane()->pages()->setCurrentIndex(1);
    screen.scope()->setCurrentIndex(0); // 显示全部材料
    screen.showUnmatched()->setChecked(true);
    GridView& materials = *screen.materialsGrid();
    EXPECT_GT(materials.gridModel()->dataRowCount(), 0);
    reviewtest::SaveShot(screen, u"unreasonable-materials"_s);
    const QString links = u"SELECT group_concat(DYID) FROM YSJG WHERE TBRID=?1"_s;
    const QVariant before = h.project.scalar(links, {h.ids.negative});
    // Clearing the current index leaves no control resource chosen, so the match request below has
    // nothing to link to, and the DYID list taken before must come back unchanged.
    materials.setCurrentIndex(QModelIndex());
    const qint64 sand =
        h.project.count(u"SELECT CLID FROM YSJG WHERE TBRID=?1 ORDER BY CLID"_s, {h.ids.negative});
    // The signal is emitted directly with the lowest CLID among 丙's YSJG rows, as if the search
    // panel had asked for that resource.
    Q_EMIT screen.search()->matchRequested(sand);
    EXPECT_EQ(h.project.scalar(links, {h.ids.negative}), before);

    // Ticking fjtb in 丙's row of the bidder grid rejects 丙; the bill screen writes FBLX 15 and the
    // measure screen below writes 16.
    reviewtest::ClickTick(bidders, reviewtest::RowOfKey(bidders, h.ids.negative), u"fjtb"_s);
    EXPECT_EQ(h.fblx(h.ids.negative), 15);
    EXPECT_TRUE(h.project.prompter.messages().isEmpty())
        << h.project.prompter.messages().join(u'\n').toStdString();
}

// 丙's 垂直运输 30 % below in the error colour; its tick stores the deviation; the reject tick writes 16.
TEST(ReviewUnreasonableScreens, MeasureItemsMarkTheDeviationAndRejectWithCode16)
{
    reviewtest::ReviewHome h;
    PriceBelowControl(h, u"DECS"_s, u"垂直运输"_s);
    const double control =
        h.project.scalar(u"SELECT HJ FROM DECS WHERE TBRID=?1 AND XMMC='垂直运输'"_s, {h.ids.control})
            .toDouble();
    UnreasonableMeasureItemsScreen screen(h.context());
    screen.resize(1400, 800);
    screen.show();
    EXPECT_EQ(screen.objectName(), u"TfrmCSXMPS"_s);
    EXPECT_EQ(h.tbr(h.ids.negative, u"hlxcsxmCount"_s).toInt(), 1);

    GridView& bidders = *screen.pane()->bidderGrid();
    reviewtest::SelectKey(bidders, h.ids.negative);
    reviewtest::SelectNode(*screen.pane()->tree(), StructureNodeLevel::Project);
    GridView& grid = *screen.grid();
    ASSERT_EQ(reviewtest::ColumnTexts(grid, u"Y.XMMC"_s), QStringList{u"垂直运输"_s});
    EXPECT_EQ(reviewtest::CellColor(grid, 0, u"T.XMMC"_s), grid.gridModel()->colors().error);
    reviewtest::ClickTick(grid, 0, u"T.isBHLBJ"_s);
    EXPECT_NEAR(Deviation(h, u"DECS"_s, h.ids.negative, u"垂直运输"_s), control * 0.1, 1e-6);
    EXPECT_TRUE(reviewtest::IsTicked(grid, 0, u"T.isBHLBJ"_s));
    reviewtest::SaveShot(screen, u"unreasonable-measure-items"_s);

    reviewtest::ClickTick(bidders, reviewtest::RowOfKey(bidders, h.ids.negative), u"fjtb"_s);
    EXPECT_EQ(h.fblx(h.ids.negative), 16);
    EXPECT_TRUE(h.project.prompter.messages().isEmpty())
        << h.project.prompter.messages().join(u'\n').toStdString();
}
