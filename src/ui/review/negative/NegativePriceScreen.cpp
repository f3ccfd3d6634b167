/*
 * Builds the negative-price review: a ReviewPane with a bill-items tab and a measure-items tab,
 * each holding a view filter and a grid. The pane's loader runs load, which fills only the current
 * tab's grid from NegativeItemsQuery for the pane's current bidder and node. The bill-items tab
 * also has a FeaturePanels below its grid that follows the current row, and ticking its isFS
 * column stores the mark and queues a pane reload. Both remark buttons do nothing without a bidder
 * and reload the pane only when the guarded work succeeds.
 */
#include "review/negative/NegativePriceScreen.h"
#include "shell/GuardedAction.h"

#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "review/FeaturePanels.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPage.h"
#include "review/negative/NegativeLists.h"
#include "review/negative/NegativeMarks.h"
#include "review/status/RejectionCode.h"
#include "store/DataModule.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// Stage code handed to the pane, so its bidder list and reject tick belong to this review.
constexpr int kStageCode = review::RejectionCode::NegativePrice;

// Chooses the table from the page: BillItemsPage gives BillItems, and every other page gives
// MeasureItems.
review::ItemTable TableOf(NegativePriceScreen::Page page)
{
    return page == NegativePriceScreen::BillItemsPage ? review::ItemTable::BillItems
                                                      : review::ItemTable::MeasureItems;
}

// A negative price is the finding of this screen: its whole row is drawn in the error colour.
void StyleNegativeRows(GridView* grid)
{
    // The flag is read each time a cell is drawn, so a refill recolours rows without re-installing
    // the styler; flag 1 pairs with extraField1, which load sets to isFS.
    grid->setCellStyler([grid](int row, int, CellStyle& style) {
        if (MarkerFlag(*grid, row, 1))
            style.foreground = grid->gridModel()->colors().error;
    });
}

} // namespace

NegativePriceScreen::NegativePriceScreen(ScreenContext context, QWidget* parent)
    : ReviewScreen(context, u"TfrmBJFS"_s, u"报价负数"_s, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    // The pane is built before the tabs because buildPage adds each page's filter to the pane's
    // reload triggers.
    m_pane = makePane({kStageCode, u"asgBJFS_TBR"_s, u"tvBJFS"_s, true}, this);
    layout->addWidget(m_pane);
    // The tabs are added in the order of the Page values (bill items 0, measure items 1), because
    // load casts the current tab index straight to Page.
    m_pane->pages()->addTab(buildPage(BillItemsPage), u"分部分项清单"_s);
    m_pane->pages()->addTab(buildPage(MeasureItemsPage), u"措施项目清单"_s);
    m_pane->bidderGrid()->setStretchField(u"bjfs_bz"_s);

    // Layouts are loaded after both pages exist, so each named grid can take its saved columns.
    m_pane->setLoader([this] { load(); });
    loadLayouts();
}

QWidget* NegativePriceScreen::buildPage(Page page)
{
    ReviewPage parts = MakeReviewPage(this);
    // Entry 0 shows every item and entry 1 only the problem items; load passes currentIndex() == 1
    // as that choice.
    m_filters[page] = AddViewFilter(*parts.controls, parts.widget, {u"显示全部清单"_s, u"显示问题清单"_s});
    parts.controls->addSpacing(12);
    m_pane->reloadOn(m_filters[page]);
    GridView* grid =
        MakeListGrid(page == BillItemsPage ? u"asgBJFS_FBFX"_s : u"asgBJFS_DECS"_s, parts.widget);
    grid->setStretchField(u"jl"_s);
    m_grids[page] = grid;
    StyleNegativeRows(grid);
    // A layout change refills the grid so the new columns get their data.
    connect(grid, &GridView::layoutEdited, this, &NegativePriceScreen::load);
    // The measure page returns here, so only the bill page gets m_features, the splitter and the
    // tick handler.
    if (page == MeasureItemsPage) {
        connect(AddPageButton(parts, u"生成结论"_s, u"btnRemarkMeasures"_s), &QPushButton::clicked, this,
                &NegativePriceScreen::remarkMeasureItems);
        parts.controls->addStretch(1);
        parts.body->addWidget(grid, 1);
        return parts.widget;
    }
    connect(AddPageButton(parts, u"重新标记"_s, u"btnRemark"_s), &QPushButton::clicked, this,
            &NegativePriceScreen::remarkBillItems);
    parts.controls->addStretch(1);
    auto* splitter = new QSplitter(Qt::Vertical, parts.widget);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(grid);
    // m_features is created only on the bill page, so showFeatures relies on that page having been
    // built, which the constructor does first.
    m_features = new FeaturePanels(context().data, splitter);
    splitter->addWidget(m_features);
    // The grid takes three parts of the height and the feature panel one.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    parts.body->addWidget(splitter, 1);
    connect(grid, &GridView::cellChecked, this, &NegativePriceScreen::billItemChecked);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &NegativePriceScreen::showFeatures);
    return parts.widget;
}

void NegativePriceScreen::opened()
{
    m_pane->open();
}

void NegativePriceScreen::load()
{
    // The tab index is the page; with the bill tab current, index 0 selects m_grids[0] and the
    // bill-items table.
    const auto page = Page(m_pane->pages()->currentIndex());
    GridView& grid = *m_grids[page];
    const review::BoundSql query = review::NegativeItemsQuery(
        TableOf(page), m_pane->currentBidder(), m_pane->currentNode(), m_filters[page]->currentIndex() == 1);
    FillOptions options;
    options.numberColumn = 0;
    options.extraField1 = u"isFS"_s;
    RefillKeepingRow(grid,
                     [&] { FillGrid(grid, context().data.project(), query.sql, query.params, options); });
    // The refill may leave the same row current, so currentRowChanged need not fire; the feature
    // panel is refreshed here instead.
    if (page == BillItemsPage)
        showFeatures();
}

void NegativePriceScreen::showFeatures()
{
    GridView& grid = *m_grids[BillItemsPage];
    // Errors from the panel are shown through the prompter rather than escaping the slot.
    RunGuarded(context().data.prompter(), [&] { m_features->showItem(KeyOfRow(grid, grid.currentRow())); });
}

void NegativePriceScreen::billItemChecked(int row, int column, bool checked)
{
    GridView& grid = *m_grids[BillItemsPage];
    const qint64 item = KeyOfRow(grid, row);
    // Rows without a positive key are not items, and ticks in any column other than isFS are
    // ignored.
    if (item <= 0 || !IsFieldColumn(grid, column, u"isFS"_s))
        return;
    RunGuarded(context().data.prompter(),
               [&] { review::SetNegativeMark(context().data.project(), item, checked); });
    // The row's colour follows the stored mark once the grid is done with the click.
    QMetaObject::invokeMethod(m_pane, &ReviewPane::reload, Qt::QueuedConnection);
}

void NegativePriceScreen::remarkBillItems()
{
    // The && stops the guarded work when no bidder is selected, and reload runs only when
    // RunGuarded reports success.
    if (m_pane->currentBidder() > 0 && RunGuarded(context().data.prompter(), [this] {
            review::RemarkNegativeBillItems(context().data.project(), m_pane->reviewContext(),
                                            m_pane->currentBidder());
        }))
        m_pane->reload();
}

void NegativePriceScreen::remarkMeasureItems()
{
    // Same rule as remarkBillItems, but for the measure items of the current bidder.
    if (m_pane->currentBidder() > 0 && RunGuarded(context().data.prompter(), [this] {
            review::RemarkNegativeMeasureItems(context().data.project(), m_pane->reviewContext(),
                                               m_pane->currentBidder());
        }))
        m_pane->reload();
}

} // namespace bidreview::ui
