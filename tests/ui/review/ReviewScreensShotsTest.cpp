/*
 * Opens the demo project in the program's window and saves a picture of each review screen of the
 * veto stage: bill conformity, negative prices and other fees. Each screen is opened by its
 * navigation caption and cast to its type, a bidder is picked by name in its pane, and then pages,
 * sub pages or a filter are switched between saves, so each picture depends on the selections made
 * before it.
 */
#include "DemoReviewWindow.h"
#include "MainWindow.h"
#include "ProjectTestSupport.h"
#include "grid/GridView.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPane.h"
#include "review/conformity/BillConformityScreen.h"
#include "review/conformity/ConformityItemPage.h"
#include "review/fees/FeeComparisonPage.h"
#include "review/fees/FeesReviewScreen.h"
#include "review/negative/NegativePriceScreen.h"
#include "workspace/NavigationBar.h"
#include "workspace/ProjectWorkspace.h"

#include <QComboBox>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview::ui;

namespace {

// Selects the bidder of that name in the pane's list.
void SelectBidder(ReviewPane& pane, const QString& name)
{
    // Compares the text of the TBR column with the name on every row; each match is selected, so
    // with duplicates the last one stays selected, and with no match the selection is left as it
    // was.
    GridModel& model = *pane.bidderGrid()->gridModel();
    const int column = ColumnOfField(*pane.bidderGrid(), u"TBR"_s);
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.text(r, column) == name)
            pane.bidderGrid()->selectGridRow(r);
}

} // namespace

// The three review screens of the veto stage in the program with the demo project open, each on the
// bidder whose bid shows its findings. Runs only when BIDREVIEW_SHOTS_DIR names the folder.
TEST(ReviewScreensShots, RenderTheVetoStageScreensOfTheDemoProject)
{
    const QString folder = shelltest::ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    shelltest::ProjectHome project(true);
    reviewtest::DemoReviewWindow demo(project, folder);
    ASSERT_NE(demo.workspace(), nullptr);
    auto save = [&](const QString& name) { demo.save(name); };
    // open returns the screen widget for the caption; the casts below give null when the caption
    // leads to a screen of another type, and the ASSERT_NE checks stop the test there.
    auto open = [&](const QString& caption) { return demo.open(caption); };

    auto* conformity = qobject_cast<BillConformityScreen*>(open(u"清单核对"_s));
    ASSERT_NE(conformity, nullptr);
    SelectBidder(*conformity->pane(), u"福建宏达建设工程有限公司"_s);
    save(u"conformity-bill"_s);
    conformity->page(BillConformityScreen::BillItemsPage)->viewFilter()->setCurrentIndex(1);
    save(u"conformity-bill-problems"_s);
    // The second bidder is selected before the sub page is switched, so the unmatched picture is
    // of this bidder.
    SelectBidder(*conformity->pane(), u"东南建设集团有限公司"_s);
    conformity->page(BillConformityScreen::BillItemsPage)->subPages()->setCurrentIndex(1);
    save(u"conformity-bill-unmatched"_s);
    conformity->pane()->pages()->setCurrentIndex(BillConformityScreen::MeasureItemsPage);
    save(u"conformity-measure"_s);

    auto* negative = qobject_cast<NegativePriceScreen*>(open(u"报价负数"_s));
    ASSERT_NE(negative, nullptr);
    SelectBidder(*negative->pane(), u"闽江建工集团有限公司"_s);
    save(u"negative-bill"_s);
    negative->pane()->pages()->setCurrentIndex(NegativePriceScreen::MeasureItemsPage);
    save(u"negative-measure"_s);

    auto* fees = qobject_cast<FeesReviewScreen*>(open(u"其它费用"_s));
    ASSERT_NE(fees, nullptr);
    // The fees screen has a pane per page; the bidder is chosen in the pane of FeesPage, and the
    // later pictures switch pages without choosing a bidder again.
    SelectBidder(*fees->pane(FeesReviewScreen::FeesPage), u"榕城建筑工程有限公司"_s);
    save(u"fees-rates"_s);
    fees->feesPage()->pane()->pages()->setCurrentIndex(FeeComparisonPage::UnmatchedPage);
    save(u"fees-rates-unmatched"_s);
    fees->pages()->setCurrentIndex(FeesReviewScreen::OtherItemsPage);
    save(u"fees-other-items"_s);
    fees->pages()->setCurrentIndex(FeesReviewScreen::ServiceFeesPage);
    save(u"fees-service"_s);
}
