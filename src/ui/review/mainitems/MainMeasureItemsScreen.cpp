/*
 * Builds the main measure items review: a pane with bidder list and tree, and one page with a view
 * filter above the item grid. The pane calls load on bidder or node changes; load fills the grid,
 * passing the measure drop threshold only when the filter shows problem items. Each row keeps the
 * control item's division in extra 1 and the bidder's drop in extra 2; the styler reads the drop
 * and the "DYXM" button reads the division to open the measure matching dialog, after which the
 * pane reloads.
 */
#include "review/mainitems/MainMeasureItemsScreen.h"

#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "matching/QuantityMeasureMatchDialog.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPage.h"
#include "review/mainitems/DroppedItemCounts.h"
#include "review/mainitems/MainItemLists.h"
#include "review/status/RejectionCode.h"
#include "store/DataModule.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// What each row keeps with its marker: the control item's division and the bidder's drop.
constexpr int kDivisionExtra = 1;
constexpr int kDropExtra = 2;
constexpr int kStageCode = review::RejectionCode::MainMeasures;

} // namespace

MainMeasureItemsScreen::MainMeasureItemsScreen(ScreenContext context, QWidget* parent)
    : ReviewScreen(context, u"TfrmZYCSXMPS"_s, u"主要措施项目评审"_s, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_pane = makePane({kStageCode, u"asgZYCSXMPS_TBR"_s, u"tvStru"_s, true}, this);
    layout->addWidget(m_pane);
    m_pane->pages()->addTab(buildPage(), u"主要措施项目"_s);
    // A single page, so the tab bar stays hidden.
    m_pane->pages()->tabBar()->hide();
    m_pane->setLoader([this] { load(); });
    loadLayouts();
}

QWidget* MainMeasureItemsScreen::buildPage()
{
    ReviewPage parts = MakeReviewPage(this);
    m_filter = AddViewFilter(*parts.controls, parts.widget, {u"显示全部清单"_s, u"显示问题清单"_s});
    parts.controls->addStretch(1);
    m_pane->reloadOn(m_filter);
    m_grid = MakeListGrid(u"asgZYCSXMPS"_s, parts.widget);
    m_grid->setStretchField(u"Y.XMMC"_s);
    parts.body->addWidget(m_grid, 1);
    m_grid->setCellStyler([this](int row, int, CellStyle& style) {
        // Extra 2 holds T.BFB; at or beyond mainMeasureDropPercent the row turns the error colour.
        if (MarkerReachesDrop(*m_grid, row, kDropExtra,
                              m_pane->reviewContext().parameters.mainMeasureDropPercent))
            style.foreground = m_grid->gridModel()->colors().error;
    });
    // Queued, so the matching dialog opens after the grid has finished with the click.
    connect(m_grid, &GridView::buttonClicked, this, &MainMeasureItemsScreen::gridButton,
            Qt::QueuedConnection);
    connect(m_grid, &GridView::layoutEdited, this, &MainMeasureItemsScreen::load);
    return parts.widget;
}

void MainMeasureItemsScreen::opened()
{
    m_pane->open();
}

void MainMeasureItemsScreen::load()
{
    const review::ReviewContext& review = m_pane->reviewContext();
    // Index 1 of the filter, "显示问题清单", restricts the list to items at or beyond the threshold;
    // otherwise nullopt lists all.
    const std::optional<double> problems = m_filter->currentIndex() == 1
                                               ? std::optional(review.parameters.mainMeasureDropPercent)
                                               : std::nullopt;
    const review::BoundSql query =
        review::MainMeasureItemsQuery(review, m_pane->currentBidder(), m_pane->currentNode(), problems);
    FillOptions options;
    options.numberColumn = 0;
    // The order of these two extras is what kDivisionExtra and kDropExtra rely on.
    options.extraField1 = u"Y.FBID"_s;
    options.extraField2 = u"T.BFB"_s;
    RefillKeepingRow(*m_grid,
                     [&] { FillGrid(*m_grid, context().data.project(), query.sql, query.params, options); });
}

void MainMeasureItemsScreen::gridButton(int row, int column)
{
    if (IsFieldColumn(*m_grid, column, u"DYXM"_s))
        chooseItem(row);
}

void MainMeasureItemsScreen::chooseItem(int row)
{
    const qint64 controlItem = KeyOfRow(*m_grid, row);
    const qint64 bidder = m_pane->currentBidder();
    // Without a control key on the row or a chosen bidder there is nothing to match.
    if (controlItem <= 0 || bidder <= 0)
        return;
    // The division from extra 1 is passed with the control item; the pane reloads only when the
    // dialog returns true.
    if (MatchQuantityMeasureDialog(this, context().data, bidder,
                                   MarkerText(*m_grid, row, kDivisionExtra).toLongLong(), controlItem))
        m_pane->reload();
}

} // namespace bidreview::ui
