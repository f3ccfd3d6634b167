#include "ReviewTestSupport.h"
#include "review/deviation/PriceDeviationScreen.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;
using bidreview::ui::GridView;
using bidreview::ui::PriceDeviationScreen;

// Opened on the review project with 甲's unreasonable prices marked: the deviation is totalled, 甲 is
// red beyond 2 % and 乙's empty deviation shows blank; an expression typed as other deviation is stored
// as its value; "计算" refuses a coefficient that is no number and then gives the risk deposit. The
// screen has no reject tick, only "设为废标" per row.
TEST(ReviewDeviationScreen, TotalsTheDeviationTakesOtherDeviationsAndCalculatesTheDeposit)
{
    reviewtest::ReviewHome h;
    const qint64 clean = h.ids.clean;
    h.project.db().execute(u"UPDATE FBFX SET PCJE=2500, isBHLBJ=1 WHERE TBRID=?1 AND XMMC='砖基础'"_s,
                           {clean});
    PriceDeviationScreen screen(h.context());
    screen.resize(1200, 500);
    screen.show();
    EXPECT_EQ(screen.objectName(), u"TfrmBJPC"_s);
    GridView& grid = *screen.grid();
    EXPECT_LT(bidreview::ui::ColumnOfField(grid, u"fjtb"_s), 0);
    EXPECT_GE(bidreview::ui::ColumnOfField(grid, u"setfb"_s), 0);
    EXPECT_DOUBLE_EQ(h.tbr(clean, u"XMCSPCJE"_s).toDouble(), 2500);
    const int row = reviewtest::RowOfKey(grid, clean);
    ASSERT_GE(row, 0);
    EXPECT_EQ(grid.gridModel()->text(row, bidreview::ui::ColumnOfField(grid, u"BFB"_s)), u"2.50"_s);
    EXPECT_EQ(reviewtest::CellColor(grid, row, u"TBR"_s), grid.gridModel()->colors().error);
    const int changed = reviewtest::RowOfKey(grid, h.ids.changed);
    EXPECT_EQ(grid.gridModel()->text(changed, bidreview::ui::ColumnOfField(grid, u"BFB"_s)), QString());
    EXPECT_NE(reviewtest::CellColor(grid, changed, u"TBR"_s), grid.gridModel()->colors().error);

    const QModelIndex other = grid.gridModel()->index(row, bidreview::ui::ColumnOfField(grid, u"QTPCJE"_s));
    grid.gridModel()->setData(other, u"100*3"_s, Qt::EditRole);
    QCoreApplication::processEvents();
    EXPECT_DOUBLE_EQ(h.tbr(clean, u"QTPCJE"_s).toDouble(), 300);
    EXPECT_EQ(grid.gridModel()->text(reviewtest::RowOfKey(grid, clean), other.column()), u"300.00"_s);

    screen.coefficientField()->setText(u"GCZJ"_s);
    screen.calculateButton()->click();
    EXPECT_EQ(h.project.prompter.messages().size(), 1);
    EXPECT_DOUBLE_EQ(h.tbr(clean, u"BZJPCJE"_s).toDouble(), 12500) << "as opening stored it: 2500 x 5";
    screen.coefficientField()->setText(u"2"_s);
    screen.calculateButton()->click();
    EXPECT_DOUBLE_EQ(h.tbr(clean, u"BZJPCJE"_s).toDouble(), 5600);
    EXPECT_EQ(grid.gridModel()->text(reviewtest::RowOfKey(grid, clean),
                                     bidreview::ui::ColumnOfField(grid, u"BZJPCJE"_s)),
              u"5600.00"_s);
    reviewtest::SaveShot(screen, u"deviation"_s);
}
