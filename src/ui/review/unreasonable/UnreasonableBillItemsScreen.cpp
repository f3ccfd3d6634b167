/*
 * Screen for reviewing bill items against the control price, built as a pane with two pages; every
 * pane reload runs load(), which fills only the page being shown. On the items page the list grid
 * is filled for the current bidder and tree node. Each row's marker slots carry the bidder item,
 * drop and division that showDetails, rowTicked and relinkRow read later. Below the grid the
 * current row's features and paired consumption are shown, and ticks and bulk marks store the
 * unreasonable-price flag. The materials page fills a comparison grid from its filter controls and
 * feeds the material search panel. A match request from that panel links a bidder resource to the
 * selected control row and then reloads.
 */
#include "review/unreasonable/UnreasonableBillItemsScreen.h"
#include "shell/GuardedAction.h"
#include "shell/NamedButton.h"

#include "core/Prompter.h"
#include "grid/CellText.h"
#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "matching/RelinkBillItemDialog.h"
#include "review/FeaturePanels.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPage.h"
#include "review/consumption/ItemConsumption.h"
#include "review/mainitems/DroppedItemCounts.h"
#include "review/mainitems/MainItemLists.h"
#include "review/materials/MaterialLinks.h"
#include "review/materials/MaterialSearchPanel.h"
#include "review/status/RejectionCode.h"
#include "review/unreasonable/ConsumptionGrids.h"
#include "review/unreasonable/MarkMenu.h"
#include "review/unreasonable/UnreasonableLists.h"
#include "review/unreasonable/UnreasonableMarks.h"
#include "store/DataModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// Stage code passed both to the pane and to the re-link dialog in relinkRow.
constexpr int kStageCode = review::RejectionCode::ReasonableItems;
// What each item row keeps with its marker: the bidder's item, its drop and the control item's division.
constexpr int kBidderItemExtra = 1;
// These slot numbers must follow the order of extraField1..3 set in loadItems (TQDID, BFB, FBID).
// Changing only one side makes rows read the wrong marker.
constexpr int kDropExtra = 2;
constexpr int kDivisionExtra = 3;

} // namespace

// Both pages are added before the loader is set and before loadLayouts runs, so every grid they
// create already exists by then.
UnreasonableBillItemsScreen::UnreasonableBillItemsScreen(ScreenContext context, QWidget* parent)
    : ReviewScreen(context, u"TfrmHLXFBFX"_s, u"合理性分部分项评审"_s, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_pane = makePane({kStageCode, u"asgHLXFBFXTBR"_s, u"tvStru"_s, true}, this);
    layout->addWidget(m_pane);
    // Tab order matters: itemsPageActive treats index 0 as this page and any other index as the
    // materials page.
    m_pane->pages()->addTab(buildItemsPage(), u"不合理报价"_s);
    m_pane->pages()->addTab(buildMaterialsPage(), u"材料消耗量对比"_s);
    m_pane->setLoader([this] { load(); });
    loadLayouts();
}

QWidget* UnreasonableBillItemsScreen::buildItemsPage()
{
    ReviewPage parts = MakeReviewPage(this);
    parts.controls->addWidget(
        MakeMarkMenuButton(parts.widget,
                           {u"选择当前投标人所有不合理报价"_s, u"选择所有投标人所有不合理报价"_s,
                            u"取消当前投标人所有不合理报价"_s, u"取消所有投标人所有不合理报价"_s},
                           [this](bool mark, bool every) { runMarkCommand(mark, every); }));
    // Index 1 of this filter means problem rows only; loadItems and relinkRow turn it into the
    // 合理项目下降比例 threshold passed to their queries.
    m_filter = AddViewFilter(*parts.controls, parts.widget, {u"显示全部清单"_s, u"显示问题清单"_s});
    parts.controls->addStretch(1);
    m_pane->reloadOn(m_filter);
    auto* splitter = new QSplitter(Qt::Vertical, parts.widget);
    splitter->setChildrenCollapsible(false);
    m_grid = MakeListGrid(u"asgHLXFBFX"_s, splitter);
    m_grid->setStretchField(u"XMMC"_s);
    splitter->addWidget(m_grid);
    splitter->addWidget(buildDetails(splitter));
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    parts.body->addWidget(splitter, 1);

    // Colours every cell of a row in the error colour when its isBHLBJ tick is set or its stored
    // drop reaches 合理项目下降比例. The tick column is looked up on each call; if the layout has no such
    // column, only the drop test applies.
    m_grid->setCellStyler([this](int row, int, CellStyle& style) {
        const int tick = ColumnOfField(*m_grid, u"isBHLBJ"_s);
        const bool marked = tick >= 0 && m_grid->gridModel()->isChecked(row, tick);
        if (marked || MarkerReachesDrop(*m_grid, row, kDropExtra,
                                        m_pane->reviewContext().parameters.reasonableItemDropPercent))
            style.foreground = m_grid->gridModel()->colors().error;
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &UnreasonableBillItemsScreen::showDetails);
    // Queued, so the re-link dialog opens from the event loop after the grid has returned from
    // handling the click.
    connect(m_grid, &GridView::buttonClicked, this, &UnreasonableBillItemsScreen::gridButton,
            Qt::QueuedConnection);
    connect(m_grid, &GridView::cellChecked, this, &UnreasonableBillItemsScreen::rowTicked);
    // A layout edit refills only the items grid, because this grid belongs to the items page.
    connect(m_grid, &GridView::layoutEdited, this, &UnreasonableBillItemsScreen::loadItems);
    return parts.widget;
}

// The two counters start at 0 and are rewritten by showDetails for every row shown.
QWidget* UnreasonableBillItemsScreen::buildDetails(QWidget* parent)
{
    auto* details = new QTabWidget(parent);
    details->setObjectName(u"pcDetails"_s);
    m_features = new FeaturePanels(context().data, details);
    details->addTab(m_features, u"项目特征"_s);

    auto* page = new QWidget(details);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(u"消耗量对应方式："_s, page);
    m_pairing = MakePairingChoice(page);
    label->setBuddy(m_pairing);
    row->addWidget(label);
    row->addWidget(m_pairing);
    row->addSpacing(16);
    m_lower = new QLabel(u"用量低于预算造价数：0"_s, page);
    m_lower->setObjectName(u"lbLower"_s);
    m_unpaired = new QLabel(u"未对应含量数：0"_s, page);
    m_unpaired->setObjectName(u"lbUnpaired"_s);
    row->addWidget(m_lower);
    row->addSpacing(16);
    row->addWidget(m_unpaired);
    row->addStretch(1);
    layout->addLayout(row);
    m_consumption = new ConsumptionGrids(u"预算造价 人工 材料 机械"_s, u"asgYSZJDEHL"_s,
                                         u"投标人 人工 材料 机械"_s, u"asgTBRDEHL"_s, page);
    layout->addWidget(m_consumption, 1);
    details->addTab(page, u"人工材料机械"_s);
    // Changing the pairing mode re-runs the comparison for the current row with the new mode.
    connect(m_pairing, &QComboBox::currentIndexChanged, this, &UnreasonableBillItemsScreen::showDetails);
    return details;
}

QWidget* UnreasonableBillItemsScreen::buildMaterialsPage()
{
    ReviewPage parts = MakeReviewPage(this);
    buildMaterialTools(*parts.controls, parts.widget);
    auto* splitter = new QSplitter(Qt::Horizontal, parts.widget);
    splitter->setChildrenCollapsible(false);
    m_materials = MakeListGrid(u"sgBHLBJCLHL"_s, splitter);
    m_materials->setSelectionMode(QAbstractItemView::SingleSelection);
    m_materials->setStretchField(u"MC"_s);
    splitter->addWidget(m_materials);
    m_search = new MaterialSearchPanel(context().data, splitter);
    splitter->addWidget(m_search);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    parts.body->addWidget(splitter, 1);

    // Nothing is coloured for rows without a positive key, or while XJBL, y.yshl or y.tbrhl is
    // missing from the layout. A row whose t.mc cell is empty is coloured across all its cells.
    // Otherwise only the y.tbrhl cell is coloured, and only when its text differs from y.yshl.
    // Texts are compared, not numbers, so "1.20" against "1.2" counts as different.
    m_materials->setCellStyler([this](int row, int column, CellStyle& style) {
        const GridModel& model = *m_materials->gridModel();
        const int drop = ColumnOfField(*m_materials, u"XJBL"_s);
        const int control = ColumnOfField(*m_materials, u"y.yshl"_s);
        const int bidder = ColumnOfField(*m_materials, u"y.tbrhl"_s);
        if (drop < 0 || control < 0 || bidder < 0 || KeyOfRow(*m_materials, row) <= 0)
            return;
        const int name = ColumnOfField(*m_materials, u"t.mc"_s);
        if (name >= 0 && model.text(row, name).isEmpty())
            style.foreground = model.colors().error;
        else if (column == bidder && model.text(row, bidder) != model.text(row, control))
            style.foreground = model.colors().error;
    });
    connect(m_materials, &QAbstractItemView::doubleClicked, this,
            &UnreasonableBillItemsScreen::searchFromCell);
    // When the tree node lies inside a unit project, loadMaterials has already set the search
    // target, and a row change leaves it alone. Otherwise the target follows the selected row's
    // unit project and the search runs again.
    connect(m_materials->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (review::UnitProjectOfNode(context().data.project(), m_pane->currentNode()) > 0)
            return;
        searchInRowUnitProject();
        m_search->search();
    });
    connect(m_materials, &GridView::layoutEdited, this, &UnreasonableBillItemsScreen::loadMaterials);
    connect(m_search, &MaterialSearchPanel::matchRequested, this, &UnreasonableBillItemsScreen::linkTo);
    return parts.widget;
}

void UnreasonableBillItemsScreen::buildMaterialTools(QHBoxLayout& row, QWidget* parent)
{
    // loadMaterials casts these list indices straight to review::ConsumptionScope and
    // review::ConsumptionKind. The caption order must therefore match those enumerations.
    m_scope = AddLabelledList(
        row, parent, u"范围："_s, u"cbRange"_s,
        {u"显示全部材料"_s, u"显示主要材料"_s, u"仅显示错误主要材料"_s, u"仅显示错误全部材料"_s});
    m_scope->setCurrentIndex(int(review::ConsumptionScope::AllWithDrop));
    m_kind = AddLabelledList(row, parent, u"显示材料类型："_s, u"cbKind"_s,
                             {u"全部材料"_s, u"人工"_s, u"材料"_s, u"机械"_s, u"设备"_s});
    auto* match = NamedButton(u"智能匹配(&M)"_s, u"btnAutoMatch"_s, parent);
    row.addWidget(match);
    m_showUnmatched = new QCheckBox(u"显示未对应材料"_s, parent);
    m_showUnmatched->setObjectName(u"cbShowUnmatched"_s);
    m_allowSort = new QCheckBox(u"允许排序"_s, parent);
    m_allowSort->setObjectName(u"cbAllowSort"_s);
    row.addWidget(m_showUnmatched);
    row.addWidget(m_allowSort);
    auto* group = new QGroupBox(u"用量偏差比"_s, parent);
    auto* groupRow = new QHBoxLayout(group);
    groupRow->setContentsMargins(6, 0, 6, 0);
    groupRow->addWidget(new QLabel(u">="_s, group));
    m_minimumDrop = new QComboBox(group);
    m_minimumDrop->setObjectName(u"cbDeviation"_s);
    // The box is editable, so any typed text reaches the filter unchanged through currentText.
    // Because currentTextChanged fires on each edit, every keystroke reloads the pane.
    m_minimumDrop->setEditable(true);
    m_minimumDrop->addItems({u"0"_s, u"15"_s});
    groupRow->addWidget(m_minimumDrop);
    groupRow->addWidget(new QLabel(u"%"_s, group));
    row.addWidget(group);
    row.addStretch(1);
    for (QComboBox* list : {m_scope, m_kind})
        connect(list, &QComboBox::currentIndexChanged, this, [this] { m_pane->reload(); });
    connect(m_minimumDrop, &QComboBox::currentTextChanged, this, [this] { m_pane->reload(); });
    connect(m_showUnmatched, &QCheckBox::toggled, this, [this] { m_pane->reload(); });
    // This check box only shows or hides the header's sort indicator; it reloads nothing.
    connect(m_allowSort, &QCheckBox::toggled, this,
            [this](bool on) { m_materials->horizontalHeader()->setSortIndicatorShown(on); });
}

void UnreasonableBillItemsScreen::opened()
{
    m_pane->open();
}

bool UnreasonableBillItemsScreen::itemsPageActive() const
{
    return m_pane->pages()->currentIndex() == 0;
}

// Only the visible page is filled; the other page keeps its last contents until a reload runs
// while it is shown.
void UnreasonableBillItemsScreen::load()
{
    if (itemsPageActive())
        loadItems();
    else
        loadMaterials();
}

// With no current bidder (key <= 0) the grid is emptied and the details are cleared. Otherwise
// filter index 1 passes 合理项目下降比例 as the problem threshold and index 0 passes none. showDetails
// follows the refill because the current row's contents may have changed.
void UnreasonableBillItemsScreen::loadItems()
{
    const qint64 bidder = m_pane->currentBidder();
    FillOptions options;
    options.numberColumn = 0;
    // The three extra fields fill marker slots 1 to 3, which are read back through
    // kBidderItemExtra, kDropExtra and kDivisionExtra.
    options.extraField1 = u"TQDID"_s;
    options.extraField2 = u"BFB"_s;
    options.extraField3 = u"FBID"_s;
    if (bidder <= 0) {
        FillGrid(*m_grid, store::RowSet(), options);
        showDetails();
        return;
    }
    const review::ReviewContext& review = m_pane->reviewContext();
    const std::optional<double> problems = m_filter->currentIndex() == 1
                                               ? std::optional(review.parameters.reasonableItemDropPercent)
                                               : std::nullopt;
    const review::BoundSql query =
        review::UnreasonableBillItemsQuery(review, bidder, m_pane->currentNode(), problems);
    RefillKeepingRow(*m_grid,
                     [&] { FillGrid(*m_grid, context().data.project(), query.sql, query.params, options); });
    showDetails();
}

// The bidder item id is 0 when its marker text is empty or not a number, because toLongLong
// returns 0 then. Features show the bidder's item when one is linked, else the control item.
// Consumption is compared only for a positive control key. Otherwise, or when the guarded call
// fails, a default-constructed ItemConsumption supplies the counters and both lists.
void UnreasonableBillItemsScreen::showDetails()
{
    const int row = m_grid->currentRow();
    const qint64 controlItem = KeyOfRow(*m_grid, row);
    const qint64 bidderItem = MarkerText(*m_grid, row, kBidderItemExtra).toLongLong();
    review::ItemConsumption compared;
    RunGuarded(context().data.prompter(), [&] {
        if (bidderItem > 0)
            m_features->showItem(bidderItem);
        else
            m_features->showControlItem(controlItem);
        if (controlItem > 0)
            compared = review::CompareItemConsumption(context().data.project(), review::ItemTable::BillItems,
                                                      controlItem, bidderItem,
                                                      review::ConsumptionPairing(m_pairing->currentIndex()));
    });
    m_lower->setText(u"用量低于预算造价数：%1"_s.arg(compared.findings.lower));
    m_unpaired->setText(u"未对应含量数：%1"_s.arg(compared.findings.unpaired));
    m_consumption->showLists(compared.control, compared.bidder);
}

// Only the isBHLBJ column is handled. The tick is stored only with a positive control key, a
// current bidder and a linked bidder item. If any of these is missing, or the guarded store fails,
// the box is set back while the grid's signals are blocked. On success the returned deviation is
// written into PCJE with that column's decimals, and refreshAll repaints so the styler's error
// colour follows the tick.
void UnreasonableBillItemsScreen::rowTicked(int row, int column, bool checked)
{
    if (!IsFieldColumn(*m_grid, column, u"isBHLBJ"_s))
        return;
    const qint64 controlItem = KeyOfRow(*m_grid, row);
    const qint64 bidder = m_pane->currentBidder();
    const bool hasBidderItem = !MarkerText(*m_grid, row, kBidderItemExtra).isEmpty();
    double deviation = 0;
    const bool stored =
        controlItem > 0 && bidder > 0 && hasBidderItem && RunGuarded(context().data.prompter(), [&] {
            deviation =
                review::TickUnreasonablePrice(context().data.project(), m_pane->reviewContext(),
                                              review::ItemTable::BillItems, controlItem, bidder, checked);
        });
    GridModel& model = *m_grid->gridModel();
    if (!stored) {
        const QSignalBlocker quiet(m_grid);
        model.setChecked(row, column, !checked);
        return;
    }
    const int amount = ColumnOfField(*m_grid, u"PCJE"_s);
    if (amount >= 0)
        model.setText(row, amount, NumberText(deviation, model.column(amount).Decimal));
    model.refreshAll();
}

void UnreasonableBillItemsScreen::runMarkCommand(bool mark, bool everyBidder)
{
    // every bidder uses review::kAllBidders; when the resulting id is 0 the command does nothing.
    const qint64 bidder = everyBidder ? review::kAllBidders : m_pane->currentBidder();
    if (bidder == 0)
        return;
    store::DataModule& data = context().data;
    bool done = false;
    RunGuarded(data.prompter(), [&] {
        done =
            review::MarkUnreasonablePricesAsking(data.project(), m_pane->reviewContext(),
                                                 review::ItemTable::BillItems, mark, bidder, data.prompter());
    });
    // The pane reloads only when the asking call reports that it ran and the guarded block raised
    // nothing.
    if (done)
        m_pane->reload();
}

void UnreasonableBillItemsScreen::gridButton(int row, int column)
{
    // Only the button in the JZBH column re-links; buttons in other columns are ignored.
    if (IsFieldColumn(*m_grid, column, u"JZBH"_s))
        relinkRow(row);
}

// The dialog receives the linked bidder item (left unset when the marker is empty) and the control
// item's price and quantity. It also receives a query for candidates of this bidder under the
// current node, built with the same problem filter and the row's division from marker slot 3. The
// dialog opens only if reading the control values succeeded, and an OK reloads the pane.
void UnreasonableBillItemsScreen::relinkRow(int row)
{
    const qint64 controlItem = KeyOfRow(*m_grid, row);
    const qint64 bidder = m_pane->currentBidder();
    if (controlItem <= 0 || bidder <= 0)
        return;
    const review::ReviewContext& review = m_pane->reviewContext();
    const std::optional<double> problems = m_filter->currentIndex() == 1
                                               ? std::optional(review.parameters.reasonableItemDropPercent)
                                               : std::nullopt;
    RelinkRequest request;
    const QString bidderItem = MarkerText(*m_grid, row, kBidderItemExtra);
    if (!bidderItem.isEmpty())
        request.currentItem = bidderItem.toLongLong();
    const bool read = RunGuarded(context().data.prompter(), [&] {
        const review::ControlItemValues control =
            review::ControlBillItemValues(context().data.project(), controlItem);
        request.controlPrice = control.price;
        request.controlQuantity = control.quantity;
    });
    const review::BoundSql list =
        review::UnreasonableBillItemRelinkQuery(review, bidder, m_pane->currentNode(), problems,
                                                MarkerText(*m_grid, row, kDivisionExtra).toLongLong());
    request.listSql = list.sql;
    request.listParams = list.params;
    if (read && RunRelinkBillItemDialog(this, context().data, kStageCode, request))
        m_pane->reload();
}

// The filter is built from four controls, with the minimum drop passed as raw combo text. If the
// guarded load fails, the grid is left exactly as it was.
void UnreasonableBillItemsScreen::loadMaterials()
{
    const qint64 bidder = m_pane->currentBidder();
    FillOptions options;
    options.numberColumn = 0;
    if (bidder <= 0) {
        FillGrid(*m_materials, store::RowSet(), options);
        return;
    }
    const review::ReviewContext& review = m_pane->reviewContext();
    const review::ConsumptionFilter filter{review::ConsumptionScope(m_scope->currentIndex()),
                                           review::ConsumptionKind(m_kind->currentIndex()),
                                           m_showUnmatched->isChecked(), m_minimumDrop->currentText()};
    store::RowSet rows;
    const bool loaded = RunGuarded(context().data.prompter(), [&] {
        rows = review::LoadConsumptionComparison(context().data.project(), review.control, bidder,
                                                 m_pane->currentNode(), filter);
    });
    if (!loaded)
        return;
    // The top visible row is noted before the refill and scrolled back to the top while it still
    // exists. For example, top row 40 is dropped without moving the view if the refill yields 30
    // rows.
    const int top = m_materials->rowAt(0);
    RefillKeepingRow(*m_materials, [&] { FillGrid(*m_materials, rows, options); });
    if (top >= 0 && top < m_materials->gridModel()->rowCount())
        m_materials->scrollTo(m_materials->gridModel()->index(top, 0), QAbstractItemView::PositionAtTop);
    // The search target is the tree node's unit project when it has one, otherwise the unit
    // project of the selected row.
    const qint64 unitProject = review::UnitProjectOfNode(context().data.project(), m_pane->currentNode());
    if (unitProject > 0)
        m_search->setTarget(bidder, unitProject);
    else
        searchInRowUnitProject();
    m_search->search();
}

// The target unit project stays 0 when no row with a positive key is selected or the lookup fails.
void UnreasonableBillItemsScreen::searchInRowUnitProject()
{
    qint64 unitProject = 0;
    if (const qint64 material = KeyOfRow(*m_materials, m_materials->currentRow()); material > 0)
        RunGuarded(context().data.prompter(),
                   [&] { unitProject = review::MaterialUnitProject(context().data.project(), material); });
    m_search->setTarget(m_pane->currentBidder(), unitProject);
}

// A double-click on any cell of a keyed row searches for that cell's text in the row's own unit
// project. It ignores the tree node's unit project.
void UnreasonableBillItemsScreen::searchFromCell(const QModelIndex& cell)
{
    if (!cell.isValid() || KeyOfRow(*m_materials, cell.row()) <= 0)
        return;
    const qint64 material = KeyOfRow(*m_materials, cell.row());
    qint64 unitProject = 0;
    RunGuarded(context().data.prompter(),
               [&] { unitProject = review::MaterialUnitProject(context().data.project(), material); });
    m_search->setTarget(m_pane->currentBidder(), unitProject);
    m_search->searchFor(m_materials->gridModel()->text(cell.row(), cell.column()));
}

// "匹配" with no control resource chosen writes nothing.
void UnreasonableBillItemsScreen::linkTo(qint64 bidderMaterial)
{
    // The control side is the selected row of the materials grid. The pane reloads only when the
    // guarded link finished without error.
    const qint64 control = KeyOfRow(*m_materials, m_materials->currentRow());
    if (control <= 0 || bidderMaterial <= 0)
        return;
    if (RunGuarded(context().data.prompter(), [&] {
            review::LinkMaterial(context().data.project(), m_pane->reviewContext(), m_pane->currentBidder(),
                                 bidderMaterial, control, context().data.prompter());
        }))
        m_pane->reload();
}

} // namespace bidreview::ui
