#include "ReviewTestSupport.h"
#include "review/negative/NegativePriceScreen.h"

#include <QComboBox>
#include <QTabWidget>

using namespace Qt::StringLiterals;
using bidreview::ui::GridView;
using bidreview::ui::NegativePriceScreen;
using bidreview::ui::StructureNodeLevel;

// Opened on the review project: the conclusion columns are up to date, 丙's negative bill item is
// listed in red under "显示问题清单" and its mark is taken back by hand, its negative measure item is on
// the other page, and 丙 is rejected at this stage.
TEST(ReviewNegativeScreen, ListsNegativePricesTakesAMarkBackAndRejectsWithCode9)
{
    reviewtest::ReviewHome h;
    NegativePriceScreen screen(h.context());
    screen.resize(1300, 800);
    screen.show();
    EXPECT_EQ(screen.objectName(), u"TfrmBJFS"_s);
    EXPECT_EQ(h.tbr(h.ids.negative, u"FBFXbjfsCount"_s).toInt(), 1);
    EXPECT_EQ(h.tbr(h.ids.negative, u"bjfs_jl"_s).toString(), u"有负数报价"_s);

    GridView& bidders = *screen.pane()->bidderGrid();
    reviewtest::SelectKey(bidders, h.ids.negative);
    reviewtest::SelectNode(*screen.pane()->tree(), StructureNodeLevel::Project);
    screen.viewFilter(NegativePriceScreen::BillItemsPage)->setCurrentIndex(1); // 显示问题清单
    GridView& bill = *screen.grid(NegativePriceScreen::BillItemsPage);
    ASSERT_EQ(reviewtest::ColumnTexts(bill, u"XMMC"_s), QStringList{u"挖一般土方"_s});
    EXPECT_EQ(reviewtest::CellColor(bill, 0, u"XMMC"_s), bill.gridModel()->colors().error);
    reviewtest::SaveShot(screen, u"negative-problems"_s);
    const qint64 item = bidreview::ui::KeyOfRow(bill, 0);

    reviewtest::ClickTick(bill, 0, u"isFS"_s);
    EXPECT_EQ(h.project.count(u"SELECT isFS FROM FBFX WHERE QDID=?1"_s, {item}), 0);
    EXPECT_EQ(bill.gridModel()->dataRowCount(), 0) << "no problem left to show";

    screen.pane()->pages()->setCurrentIndex(NegativePriceScreen::MeasureItemsPage);
    GridView& measures = *screen.grid(NegativePriceScreen::MeasureItemsPage);
    const int scaffold = reviewtest::RowOfText(measures, u"XMMC"_s, u"综合脚手架"_s);
    ASSERT_GE(scaffold, 0);
    EXPECT_EQ(reviewtest::CellColor(measures, scaffold, u"ZHDJ"_s), measures.gridModel()->colors().error);

    reviewtest::ClickTick(bidders, reviewtest::RowOfKey(bidders, h.ids.negative), u"fjtb"_s);
    EXPECT_EQ(h.fblx(h.ids.negative), 9);
    EXPECT_TRUE(h.project.prompter.messages().isEmpty())
        << h.project.prompter.messages().join(u'\n').toStdString();
}
