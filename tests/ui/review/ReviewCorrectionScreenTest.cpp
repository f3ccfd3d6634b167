/*
 * Checks ArithmeticCorrectionScreen on the ReviewHome project after one bill item's stated amount
 * is changed in FBFX. Opening the screen runs the correction by itself, setting isxz and counting
 * the error in TBR. The list of problems, typed amounts, "重新修正数据" and the conclusion tick are then
 * driven through the screen's pages. TypeInto edits a cell the way typing does.
 */
#include "ReviewTestSupport.h"
#include "grid/GridKeys.h"
#include "review/correction/ArithmeticCorrectionScreen.h"

#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using bidreview::review::CorrectionList;
using bidreview::ui::ArithmeticCorrectionScreen;
using bidreview::ui::GridView;
using bidreview::ui::StructureNodeLevel;

namespace {

// Writes through setData with Qt::EditRole, the path a typed cell takes, then processes events so
// the database is read only after the edit's effects are done.
void TypeInto(GridView& grid, int row, const QString& field, const QString& text)
{
    const QModelIndex cell = grid.gridModel()->index(row, bidreview::ui::ColumnOfField(grid, field));
    grid.gridModel()->setData(cell, text, Qt::EditRole);
    QCoreApplication::processEvents();
}

} // namespace

// 甲 states 499 for 平整场地 (100 x 5): opening corrects it to 500 and lists it in red under
// "显示问题清单"; the corrected amount is typed over with an expression, a bad entry is refused,
// "重新修正数据" computes it again, and 甲 is rejected with code 7 on "修正结论".
TEST(ReviewCorrectionScreen, CorrectsOnOpeningTakesTypedAmountsAndRejectsWithCode7)
{
    reviewtest::ReviewHome h;
    // The only change to the built project: 499 is stored where quantity times price gives 500.
    h.project.db().execute(u"UPDATE FBFX SET HJ=499 WHERE TBRID=?1 AND XMMC=?2"_s,
                           {h.ids.clean, u"平整场地"_s});
    ArithmeticCorrectionScreen screen(h.context());
    screen.resize(1300, 800);
    screen.show();
    EXPECT_EQ(screen.objectName(), u"TfrmSSXXZ"_s);
    EXPECT_EQ(screen.pane()->pages()->currentIndex(), ArithmeticCorrectionScreen::ConsistencyPage);
    // These values come from opening alone; nothing has been clicked yet.
    EXPECT_EQ(h.tbr(h.ids.clean, u"isxz"_s).toInt(), 1);
    EXPECT_EQ(h.tbr(h.ids.clean, u"ssxxzErrorCount"_s).toInt(), 1);
    reviewtest::SaveShot(screen, u"correction-consistency"_s);

    GridView& bidders = *screen.pane()->bidderGrid();
    // The correction stage declares no bid void: its list has no "设为废标".
    for (int c = 0; c < bidders.gridModel()->columnCount(); ++c)
        EXPECT_TRUE(!bidreview::ui::IsFieldColumn(bidders, c, u"setfb"_s) || bidders.isColumnHidden(c));
    reviewtest::SelectKey(bidders, h.ids.clean);
    reviewtest::SelectNode(*screen.pane()->tree(), StructureNodeLevel::Project);
    screen.pane()->pages()->setCurrentIndex(ArithmeticCorrectionScreen::ItemsPage);
    // Index 1 of the view filter limits the list to items with a problem.
    screen.viewFilter()->setCurrentIndex(1); // 显示问题清单
    GridView& items = *screen.grid(CorrectionList::BillItems);
    ASSERT_EQ(reviewtest::ColumnTexts(items, u"XMMC"_s), QStringList{u"平整场地"_s});
    EXPECT_EQ(reviewtest::ColumnTexts(items, u"XZJE"_s), QStringList{u"500.00"_s});
    // The stated amount HJ is shown in the error colour, while the corrected amount XZJE is not.
    EXPECT_EQ(reviewtest::CellColor(items, 0, u"HJ"_s), items.gridModel()->colors().error);
    EXPECT_NE(reviewtest::CellColor(items, 0, u"XZJE"_s), items.gridModel()->colors().error);
    reviewtest::SaveShot(screen, u"correction-items"_s);

    const QString stored = u"SELECT XZJE FROM FBFX WHERE TBRID=?1 AND XMMC=?2"_s;
    // The expression is evaluated, so 100+20 is stored as 120 and shown with two decimals.
    TypeInto(items, 0, u"XZJE"_s, u"100+20"_s);
    EXPECT_DOUBLE_EQ(h.project.scalar(stored, {h.ids.clean, u"平整场地"_s}).toDouble(), 120);
    EXPECT_EQ(reviewtest::ColumnTexts(items, u"XZJE"_s), QStringList{u"120.00"_s});
    // An entry that is not a valid expression brings exactly one message and leaves both the
    // stored and shown value at 120.
    TypeInto(items, 0, u"XZJE"_s, u"12a"_s);
    EXPECT_EQ(h.project.prompter.messages(), QStringList{u"计算式有错，请检查更正！"_s});
    EXPECT_DOUBLE_EQ(h.project.scalar(stored, {h.ids.clean, u"平整场地"_s}).toDouble(), 120);
    EXPECT_EQ(reviewtest::ColumnTexts(items, u"XZJE"_s), QStringList{u"120.00"_s});

    // Recomputing replaces the typed 120 with the computed 500.
    screen.redoButton()->click();
    EXPECT_DOUBLE_EQ(h.project.scalar(stored, {h.ids.clean, u"平整场地"_s}).toDouble(), 500);

    screen.pane()->pages()->setCurrentIndex(ArithmeticCorrectionScreen::ConclusionPage);
    GridView& conclusion = *screen.grid(CorrectionList::Bidders);
    // Ticking reject in the conclusion list stores 7 and also shows the tick in the pane's bidder
    // list.
    reviewtest::ClickTick(conclusion, reviewtest::RowOfKey(conclusion, h.ids.clean), u"fjtb"_s);
    EXPECT_EQ(h.fblx(h.ids.clean), 7);
    EXPECT_TRUE(reviewtest::IsTicked(bidders, reviewtest::RowOfKey(bidders, h.ids.clean), u"fjtb"_s));
    reviewtest::SaveShot(screen, u"correction-conclusion"_s);
}
