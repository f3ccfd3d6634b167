/*
 * Screen for 措施项目评审: a one-page pane whose grid lists the control price's measure items beside the
 * current bidder's linked item and drop. Below the grid, the consumption of the selected row is
 * shown for both sides. Every reload runs load(), which rebuilds the query from the view filter
 * and then refreshes the consumption. Ticks, bulk marks and the DYXM row button write through
 * review functions and then reload. Marker slots carry each row's division, drop and bidder item.
 */
#include "review/unreasonable/UnreasonableMeasureItemsScreen.h"
#include "shell/GuardedAction.h"

#include "core/Prompter.h"
#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "matching/QuantityMeasureMatchDialog.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPage.h"
#include "review/consumption/ItemConsumption.h"
#include "review/mainitems/DroppedItemCounts.h"
#include "review/status/RejectionCode.h"
#include "review/unreasonable/ConsumptionGrids.h"
#include "review/unreasonable/MarkMenu.h"
#include "review/unreasonable/UnreasonableLists.h"
#include "review/unreasonable/UnreasonableMarks.h"
#include "store/DataModule.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// What each row keeps with its marker: the control item's division, the bidder's drop and its item.
constexpr int kDivisionExtra = 1;
// Slots follow extraField1..3 in load (Y.FBID, T.BFB, T.CSID). This is a different order from the
// bill-item screen, so the constants are not interchangeable.
constexpr int kDropExtra = 2;
constexpr int kBidderItemExtra = 3;
constexpr int kStageCode = review::RejectionCode::ReasonableMeasures;

} // namespace

UnreasonableMeasureItemsScreen::UnreasonableMeasureItemsScreen(ScreenContext context, QWidget* parent)
    : ReviewScreen(context, u"TfrmCSXMPS"_s, u"措施项目评审"_s, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_pane = makePane({kStageCode, u"asgCSXMPSTBR"_s, u"tvStru"_s, true}, this);
    layout->addWidget(m_pane);
    m_pane->pages()->addTab(buildPage(), u"措施项目"_s);
    // Only one page exists, so the tab bar is hidden.
    m_pane->pages()->tabBar()->hide();
    m_pane->setLoader([this] { load(); });
    loadLayouts();
}

QWidget* UnreasonableMeasureItemsScreen::buildPage()
{
    ReviewPage parts = MakeReviewPage(this);
    parts.controls->addWidget(
        MakeMarkMenuButton(parts.widget,
                           {u"选择当前投标人的所有不合理报价"_s, u"选择所有投标人的所有不合理报价"_s,
                            u"取消当前投标人的所有不合理报价"_s, u"取消所有投标人的所有不合理报价"_s},
                           [this](bool mark, bool every) { runMarkCommand(mark, every); }));
    m_filter = AddViewFilter(*parts.controls, parts.widget, {u"显示全部清单"_s, u"显示问题清单"_s});
    parts.controls->addStretch(1);
    m_pane->reloadOn(m_filter);
    auto* splitter = new QSplitter(Qt::Vertical, parts.widget);
    splitter->setChildrenCollapsible(false);
    m_grid = MakeListGrid(u"asgCSXMPS"_s, splitter);
    m_grid->setStretchField(u"Y.XMMC"_s);
    splitter->addWidget(m_grid);
    m_consumption = new ConsumptionGrids(u"预算造价 措施"_s, u"asgCSYSZJDEHL"_s, u"投标人 措施"_s,
                                         u"asgCSTBRDEHL"_s, splitter);
    splitter->addWidget(m_consumption);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    parts.body->addWidget(splitter, 1);
    // A row turns to the error colour by its drop alone; there is no tick test here.
    m_grid->setCellStyler([this](int row, int, CellStyle& style) {
        if (MarkerReachesDrop(*m_grid, row, kDropExtra,
                              m_pane->reviewContext().parameters.reasonableItemDropPercent))
            style.foreground = m_grid->gridModel()->colors().error;
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &UnreasonableMeasureItemsScreen::showConsumption);
    connect(m_grid, &GridView::buttonClicked, this, &UnreasonableMeasureItemsScreen::gridButton,
            Qt::QueuedConnection);
    // Queued like the button, so the write and any reload run only after the grid has finished
    // handling the check.
    connect(m_grid, &GridView::cellChecked, this, &UnreasonableMeasureItemsScreen::rowTicked,
            Qt::QueuedConnection);
    connect(m_grid, &GridView::layoutEdited, this, &UnreasonableMeasureItemsScreen::load);
    return parts.widget;
}

void UnreasonableMeasureItemsScreen::opened()
{
    m_pane->open();
}

// The query is built even when no bidder is current; which rows come back then is up to
// UnreasonableMeasureItemsQuery. Filter index 1 passes 合理项目下降比例 as the threshold.
void UnreasonableMeasureItemsScreen::load()
{
    const review::ReviewContext& review = m_pane->reviewContext();
    const std::optional<double> problems = m_filter->currentIndex() == 1
                                               ? std::optional(review.parameters.reasonableItemDropPercent)
                                               : std::nullopt;
    const review::BoundSql query = review::UnreasonableMeasureItemsQuery(review, m_pane->currentBidder(),
                                                                         m_pane->currentNode(), problems);
    FillOptions options;
    options.numberColumn = 0;
    options.extraField1 = u"Y.FBID"_s;
    options.extraField2 = u"T.BFB"_s;
    options.extraField3 = u"T.CSID"_s;
    RefillKeepingRow(*m_grid,
                     [&] { FillGrid(*m_grid, context().data.project(), query.sql, query.params, options); });
    showConsumption();
}

// The bidder's item is looked up in the database on each call rather than read from marker slot 3,
// and the pairing is always review::kDefaultConsumptionPairing. With no positive control key, or a
// failed lookup, default-constructed lists are shown.
void UnreasonableMeasureItemsScreen::showConsumption()
{
    const qint64 controlItem = KeyOfRow(*m_grid, m_grid->currentRow());
    review::ItemConsumption compared;
    if (controlItem > 0)
        RunGuarded(context().data.prompter(), [&] {
            store::Database& db = context().data.project();
            const qint64 bidderItem = review::LinkedMeasureItem(db, controlItem, m_pane->currentBidder());
            compared = review::CompareItemConsumption(db, review::ItemTable::MeasureItems, controlItem,
                                                      bidderItem, review::kDefaultConsumptionPairing);
        });
    m_consumption->showLists(compared.control, compared.bidder);
}

// Stored only with a positive control key, a current bidder and a linked bidder item; otherwise
// the box is set back with the grid's signals blocked. On success the whole list is reloaded
// instead of patching a cell.
void UnreasonableMeasureItemsScreen::rowTicked(int row, int column, bool checked)
{
    if (!IsFieldColumn(*m_grid, column, u"T.isbhlbj"_s))
        return;
    const qint64 controlItem = KeyOfRow(*m_grid, row);
    const qint64 bidder = m_pane->currentBidder();
    const bool stored =
        controlItem > 0 && bidder > 0 && !MarkerText(*m_grid, row, kBidderItemExtra).isEmpty() &&
        RunGuarded(context().data.prompter(), [&] {
            review::TickUnreasonablePrice(context().data.project(), m_pane->reviewContext(),
                                          review::ItemTable::MeasureItems, controlItem, bidder, checked);
        });
    if (!stored) {
        const QSignalBlocker quiet(m_grid);
        m_grid->gridModel()->setChecked(row, column, !checked);
        return;
    }
    load();
}

void UnreasonableMeasureItemsScreen::runMarkCommand(bool mark, bool everyBidder)
{
    // every bidder uses review::kAllBidders; when the resulting id is 0 the command does nothing,
    // and the pane reloads only when the asking call reports done.
    const qint64 bidder = everyBidder ? review::kAllBidders : m_pane->currentBidder();
    if (bidder == 0)
        return;
    store::DataModule& data = context().data;
    bool done = false;
    RunGuarded(data.prompter(), [&] {
        done = review::MarkUnreasonablePricesAsking(data.project(), m_pane->reviewContext(),
                                                    review::ItemTable::MeasureItems, mark, bidder,
                                                    data.prompter());
    });
    if (done)
        m_pane->reload();
}

// Only the DYXM column's button acts. It opens the quantity-measure match dialog with the row's
// division from marker slot 1, and the pane reloads when the dialog returns true.
void UnreasonableMeasureItemsScreen::gridButton(int row, int column)
{
    if (!IsFieldColumn(*m_grid, column, u"DYXM"_s))
        return;
    const qint64 controlItem = KeyOfRow(*m_grid, row);
    const qint64 bidder = m_pane->currentBidder();
    if (controlItem <= 0 || bidder <= 0)
        return;
    if (MatchQuantityMeasureDialog(this, context().data, bidder,
                                   MarkerText(*m_grid, row, kDivisionExtra).toLongLong(), controlItem))
        m_pane->reload();
}

} // namespace bidreview::ui
