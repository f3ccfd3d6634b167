/*
 * Builds the main bill items review: a pane with bidder list and tree, and one page with a view
 * filter above a vertical splitter holding the item grid and the feature panels. The pane calls
 * load when the bidder or node changes; load fills the grid, passing the drop threshold only when
 * the filter asks for problem items, then shows the features of the current row. Each row keeps
 * three marker extras: the bidder's linked item, its drop percentage and the control item's
 * division. The styler, the feature panels and the relink request all read those slots, so the
 * fill options fix their meaning.
 */
#include "review/mainitems/MainBillItemsScreen.h"
#include "shell/GuardedAction.h"

#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "matching/RelinkBillItemDialog.h"
#include "review/FeaturePanels.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPage.h"
#include "review/mainitems/DroppedItemCounts.h"
#include "review/mainitems/MainItemLists.h"
#include "review/status/RejectionCode.h"
#include "store/DataModule.h"
#include "store/RowSet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// Also handed to the relink dialog, so links written there belong to this stage.
constexpr int kStageCode = review::RejectionCode::MainItems;
// What each row keeps with its marker: the bidder's item, its drop and the control item's division.
constexpr int kBidderItemExtra = 1;
constexpr int kDropExtra = 2;
constexpr int kDivisionExtra = 3;

} // namespace

MainBillItemsScreen::MainBillItemsScreen(ScreenContext context, QWidget* parent)
    : ReviewScreen(context, u"TfrmZYXMQD"_s, u"主要项目清单评审"_s, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_pane = makePane({kStageCode, u"asgZYXMQD_TBR"_s, u"tvStru"_s, true}, this);
    layout->addWidget(m_pane);
    m_pane->pages()->addTab(buildPage(), u"主要项目清单"_s);
    // Only one page exists, so its tab would only take room.
    m_pane->pages()->tabBar()->hide();
    m_pane->setLoader([this] { load(); });
    loadLayouts();
}

QWidget* MainBillItemsScreen::buildPage()
{
    ReviewPage parts = MakeReviewPage(this);
    m_filter = AddViewFilter(*parts.controls, parts.widget, {u"显示全部清单"_s, u"显示问题清单"_s});
    parts.controls->addStretch(1);
    m_pane->reloadOn(m_filter);
    auto* splitter = new QSplitter(Qt::Vertical, parts.widget);
    splitter->setChildrenCollapsible(false);
    m_grid = MakeListGrid(u"asgZYXMQD_FBFX"_s, splitter);
    m_grid->setStretchField(u"XMMC"_s);
    splitter->addWidget(m_grid);
    m_features = new FeaturePanels(context().data, splitter);
    splitter->addWidget(m_features);
    // Three parts grid to one part features when the splitter grows.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    parts.body->addWidget(splitter, 1);

    m_grid->setCellStyler([this](int row, int, CellStyle& style) {
        // Compares the drop in extra 2 (BFB) with the main item drop percent; the threshold is
        // read at paint time, so a changed parameter shows on the next repaint.
        if (MarkerReachesDrop(*m_grid, row, kDropExtra,
                              m_pane->reviewContext().parameters.mainItemDropPercent))
            style.foreground = m_grid->gridModel()->colors().error;
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &MainBillItemsScreen::showFeatures);
    // Queued, so the relink dialog and the reload that may follow run after the grid has finished
    // handling the click, not while it is still dispatching it.
    connect(m_grid, &GridView::buttonClicked, this, &MainBillItemsScreen::gridButton, Qt::QueuedConnection);
    connect(m_grid, &GridView::layoutEdited, this, &MainBillItemsScreen::load);
    return parts.widget;
}

void MainBillItemsScreen::opened()
{
    m_pane->open();
}

void MainBillItemsScreen::load()
{
    const qint64 bidder = m_pane->currentBidder();
    FillOptions options;
    options.numberColumn = 0;
    options.extraField1 = u"TQDID"_s;
    options.extraField2 = u"BFB"_s;
    options.extraField3 = u"FBID"_s;
    // Without a bidder the grid is emptied with an empty row set and the panels are refreshed, so
    // no previous bidder's item stays on show.
    if (bidder <= 0) {
        FillGrid(*m_grid, store::RowSet(), options);
        showFeatures();
        return;
    }
    const review::ReviewContext& review = m_pane->reviewContext();
    // Index 1 is "显示问题清单": the query gets the threshold and lists only items at or beyond it;
    // index 0 passes nullopt and lists every item.
    const std::optional<double> problems =
        m_filter->currentIndex() == 1 ? std::optional(review.parameters.mainItemDropPercent) : std::nullopt;
    const review::BoundSql query =
        review::MainBillItemsQuery(review, bidder, m_pane->currentNode(), problems);
    RefillKeepingRow(*m_grid,
                     [&] { FillGrid(*m_grid, context().data.project(), query.sql, query.params, options); });
    // After the refill the current row may be another item, so the panels follow it.
    showFeatures();
}

void MainBillItemsScreen::showFeatures()
{
    const int row = m_grid->currentRow();
    // An empty extra converts to 0, which picks the control item branch below.
    const qint64 bidderItem = MarkerText(*m_grid, row, kBidderItemExtra).toLongLong();
    // A failing read is reported through the prompter instead of leaving this slot by an
    // exception.
    RunGuarded(context().data.prompter(), [&] {
        if (bidderItem > 0)
            m_features->showItem(bidderItem);
        else
            m_features->showControlItem(KeyOfRow(*m_grid, row));
    });
}

void MainBillItemsScreen::gridButton(int row, int column)
{
    if (IsFieldColumn(*m_grid, column, u"JZBH"_s))
        relinkRow(row);
}

void MainBillItemsScreen::relinkRow(int row)
{
    const qint64 controlItem = KeyOfRow(*m_grid, row);
    const qint64 bidder = m_pane->currentBidder();
    // A row with no control key or no bidder chosen has nothing to relink.
    if (controlItem <= 0 || bidder <= 0)
        return;
    const review::ReviewContext& review = m_pane->reviewContext();
    // Built the same way as in load, so the dialog's list of candidates matches what the grid
    // shows.
    const std::optional<double> problems =
        m_filter->currentIndex() == 1 ? std::optional(review.parameters.mainItemDropPercent) : std::nullopt;
    RelinkRequest request;
    const QString bidderItem = MarkerText(*m_grid, row, kBidderItemExtra);
    // An empty extra means the control item has no linked bidder item yet, and currentItem stays
    // unset.
    if (!bidderItem.isEmpty())
        request.currentItem = bidderItem.toLongLong();
    // If reading the control price and quantity fails, read is false and the dialog is not opened.
    const bool read = RunGuarded(context().data.prompter(), [&] {
        const review::ControlItemValues control =
            review::ControlBillItemValues(context().data.project(), controlItem);
        request.controlPrice = control.price;
        request.controlQuantity = control.quantity;
    });
    // The candidate list is limited to the control item's division, taken from extra 3.
    const review::BoundSql list =
        review::MainBillItemRelinkQuery(review, bidder, m_pane->currentNode(), problems,
                                        MarkerText(*m_grid, row, kDivisionExtra).toLongLong());
    request.listSql = list.sql;
    request.listParams = list.params;
    // Reloads only when the dialog reports a change, so a cancelled dialog costs no query.
    if (read && RunRelinkBillItemDialog(this, context().data, kStageCode, request))
        m_pane->reload();
}

} // namespace bidreview::ui
