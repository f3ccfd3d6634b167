/*
 * Checks FeesReviewScreen, which has two pages, FeesPage and ServiceFeesPage. Each page has its
 * own ReviewPane with its own bidder list and tree, so the negative bidder is selected on each
 * before its grid is read. Marks of a lower rate are counted in TBR's gfsjErrorCount; unticking
 * one stores the change and lowers the count. The bidder is rejected from the service page's list.
 */
#include "ReviewTestSupport.h"
#include "review/fees/FeeComparisonPage.h"
#include "review/fees/FeesReviewScreen.h"
#include "review/fees/ServiceFeePage.h"

#include <QTabWidget>

using namespace Qt::StringLiterals;
using bidreview::ui::FeesReviewScreen;
using bidreview::ui::GridView;
using bidreview::ui::StructureNodeLevel;

// Opened on the review project: 丙's lower fee rate and tax rate are marked, a mark taken back by
// hand is stored and counted, the service fee page shows 3 % of the subcontracted works in the error
// colour, and 丙 is rejected at this stage from that page's own list.
TEST(ReviewFeesScreen, ComparesRatesTakesAMarkBackShowsTheServiceFeeAndRejectsWithCode14)
{
    reviewtest::ReviewHome h;
    FeesReviewScreen screen(h.context());
    screen.resize(1300, 800);
    screen.show();
    EXPECT_EQ(screen.objectName(), u"TfrmQT"_s);
    // Two marks before any click: the insurance row and the tax row.
    EXPECT_EQ(h.tbr(h.ids.negative, u"gfsjErrorCount"_s).toInt(), 2);

    bidreview::ui::ReviewPane& fees = *screen.pane(FeesReviewScreen::FeesPage);
    reviewtest::SelectKey(*fees.bidderGrid(), h.ids.negative);
    reviewtest::SelectNode(*fees.tree(), StructureNodeLevel::Project);
    GridView& rates = *screen.feesPage()->comparisonGrid();
    const int insurance = reviewtest::RowOfText(rates, u"XMMC"_s, u"社会保险费"_s);
    const int tax = reviewtest::RowOfText(rates, u"XMMC"_s, u"税金"_s);
    ASSERT_GE(insurance, 0);
    ASSERT_GE(tax, 0);
    EXPECT_TRUE(reviewtest::IsTicked(rates, insurance, u"isLowBZ"_s));
    EXPECT_TRUE(reviewtest::IsTicked(rates, tax, u"isLowBZ"_s));
    EXPECT_EQ(reviewtest::CellColor(rates, insurance, u"TFL"_s), rates.gridModel()->colors().error);
    // A control fee with no matching bidder row is still listed, with an empty bidder name.
    EXPECT_TRUE(reviewtest::ColumnTexts(rates, u"TXMMC"_s).contains(QString()))
        << "住房公积金 is listed without the bidder's row";

    reviewtest::SaveShot(screen, u"fees-rates"_s);
    // Unticking a mark lowers the count from 2 to 1. The row is then looked up again by text, so
    // the check does not depend on row order after the click.
    reviewtest::ClickTick(rates, insurance, u"isLowBZ"_s);
    EXPECT_EQ(h.tbr(h.ids.negative, u"gfsjErrorCount"_s).toInt(), 1);
    EXPECT_FALSE(
        reviewtest::IsTicked(rates, reviewtest::RowOfText(rates, u"XMMC"_s, u"社会保险费"_s), u"isLowBZ"_s));

    // The page is switched before its pane is used.
    screen.pages()->setCurrentIndex(FeesReviewScreen::ServiceFeesPage);
    bidreview::ui::ReviewPane& service = *screen.pane(FeesReviewScreen::ServiceFeesPage);
    reviewtest::SelectKey(*service.bidderGrid(), h.ids.negative);
    GridView& serviceFees = *screen.serviceFeePage()->grid();
    // Exactly one service fee row, at 3.00, shown in the error colour.
    ASSERT_EQ(reviewtest::ColumnTexts(serviceFees, u"BFB"_s), QStringList{u"3.00"_s});
    EXPECT_EQ(reviewtest::CellColor(serviceFees, 0, u"BFB"_s), serviceFees.gridModel()->colors().error);

    reviewtest::SaveShot(screen, u"fees-service"_s);
    // Rejecting from this page's own bidder list stores code 14.
    reviewtest::ClickTick(*service.bidderGrid(), reviewtest::RowOfKey(*service.bidderGrid(), h.ids.negative),
                          u"fjtb"_s);
    EXPECT_EQ(h.fblx(h.ids.negative), 14);
    EXPECT_TRUE(h.project.prompter.messages().isEmpty())
        << h.project.prompter.messages().join(u'\n').toStdString();
}
