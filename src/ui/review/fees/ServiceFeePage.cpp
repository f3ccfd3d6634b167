/*
 * Builds a one-list page inside a ReviewPane and fills its grid from a query made of the pane's
 * review context, current bidder and current tree node. The pane decides when to load through the
 * loader set at the end of the constructor, and an edit of the grid's layout loads again. The fill
 * puts the overLimit field into the first marker extra, and the cell styler reads that same slot
 * to paint a row in the error colour.
 */
#include "review/fees/ServiceFeePage.h"

#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPage.h"
#include "review/ReviewPane.h"
#include "review/fees/FeeCounts.h"
#include "review/fees/FeeLists.h"
#include "review/status/RejectionCode.h"
#include "store/DataModule.h"

#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {
constexpr int kStageCode = review::RejectionCode::OtherReview;
}

ServiceFeePage::ServiceFeePage(ScreenContext context, QWidget* parent) : QWidget(parent), m_context(context)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    // The pane gets the stage code with the names of its bidder grid and its tree; the last flag
    // is passed as given.
    m_pane = new ReviewPane(context, {kStageCode, u"asgQT_ZCBFWFTBR"_s, u"tvQTZCBFWF"_s, false}, this);
    layout->addWidget(m_pane);
    // One list: a tab bar with a single tab would only take room.
    m_pane->pages()->setTabBarAutoHide(true);
    ReviewPage page = MakeReviewPage(this);
    m_grid = MakeListGrid(u"asgQT_ZCBFWF"_s, page.widget);
    m_grid->setStretchField(u"TXMMC"_s);
    page.body->addWidget(m_grid, 1);
    m_pane->pages()->addTab(page.widget, u"总承包服务费"_s);
    GridView* grid = m_grid;
    // The lambda captures the grid pointer, not the page, and reads marker extra 1, which load
    // fills from overLimit, so the styler and the fill options must name the same slot.
    grid->setCellStyler([grid](int row, int, CellStyle& style) {
        if (MarkerFlag(*grid, row, 1))
            style.foreground = grid->gridModel()->colors().error;
    });
    connect(m_grid, &GridView::layoutEdited, this, &ServiceFeePage::load);

    // Set last, once the grid exists, because the pane may call the loader as soon as it has a
    // loader.
    m_pane->setLoader([this] { load(); });
}

void ServiceFeePage::load()
{
    const review::BoundSql query =
        review::ServiceFeeQuery(m_pane->reviewContext(), m_pane->currentBidder(), m_pane->currentNode());
    FillOptions options;
    options.numberColumn = 0;
    // Extra 1 is the slot MarkerFlag reads in the styler above.
    options.extraField1 = u"overLimit"_s;
    RefillKeepingRow(*m_grid,
                     [&] { FillGrid(*m_grid, m_context.data.project(), query.sql, query.params, options); });
    // Runs after the refill, so it works on the freshly filled cells.
    BlankZeroCells(*m_grid);
}

} // namespace bidreview::ui
