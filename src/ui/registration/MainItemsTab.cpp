/*
 * Marks the control price's main bill items, measure items and materials, one structure node at a
 * time, chosen from the tree on the left. Changing the tree node or the page refills only the
 * visible grid through fillGrid. fillGrid builds the query from the node, plus the material filter
 * on the materials page, and tries to keep the user's row. Ticks and the whole-node and block
 * buttons write to the project database at once, then refill the grid so it shows what was stored.
 * Material marks also spread by the scope kept in the evaluation parameters. m_building stops
 * refills while activate rebuilds the tree.
 */
#include "registration/MainItemsTab.h"
#include "shell/GuardedAction.h"
#include "shell/WaitCursor.h"

#include "core/SysConfig.h"
#include "grid/FeatureSegments.h"
#include "grid/GridColors.h"
#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridSelect.h"
#include "grid/GridView.h"
#include "grid/ScreenLayouts.h"
#include "matching/FindInGridDialog.h"
#include "matching/StructureTree.h"
#include "shell/Messages.h"
#include "shell/NamedButton.h"
#include "store/DataModule.h"
#include "store/DatabaseError.h"
#include "store/EvaluationParameterStore.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <set>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// Only reached for the two item pages; every page other than MeasureItemsPage maps to BillItems.
registration::MainItemTable ItemTable(MainItemsTab::Page page)
{
    return page == MainItemsTab::MeasureItemsPage ? registration::MainItemTable::MeasureItems
                                                  : registration::MainItemTable::BillItems;
}

} // namespace

MainItemsTab::MainItemsTab(ScreenContext context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(u"tsZYXM"_s);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    m_tree = new QTreeWidget(splitter);
    m_tree->setObjectName(u"tvZYXM"_s);
    m_tree->setHeaderHidden(true);
    SetSelectedNodeColor(*m_tree, m_context.settings);
    // While activate rebuilds the tree, each change of the current item is ignored; activate
    // refills once when it is done.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_building)
            refill();
    });

    m_pages = new QTabWidget(splitter);
    m_pages->setObjectName(u"pcZYXM"_s);
    m_pages->addTab(buildItemPage(BillItemsPage, u"asgZYXM_FBFX"_s), u"分部分项"_s);
    m_pages->addTab(buildItemPage(MeasureItemsPage, u"asgZYXM_DECS"_s), u"措施项目"_s);
    m_pages->addTab(buildMaterialPage(), u"材料及设备"_s);
    connect(m_pages, &QTabWidget::currentChanged, this, [this] {
        if (!m_building)
            refill();
    });
    // The tree keeps its width when the window grows; the pages take all of the extra space.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 780});

    // The layouts are loaded only after all three grids exist, since the whole tab is passed. A
    // failure is shown and construction goes on.
    QString error;
    if (!LoadGridLayouts(*this, m_context.data.home().gridLayoutPath(), &error))
        ShowError(this, error);
    // m_grids is fully filled at this point by the two page builders above, so each grid gets the
    // colours.
    applyGridColors();
}

MainItemsTab::~MainItemsTab()
{
    // The layouts are saved to the same path they were loaded from.
    SaveGridLayouts(*this, m_context.data.home().gridLayoutPath());
}

void MainItemsTab::addPageButtons(Page page, QWidget* parent, QHBoxLayout* row)
{
    // The page number makes the object names distinct per page, e.g. "btnSelectAll2" on the
    // materials page.
    const QString suffix = QString::number(int(page));
    m_selectAll[page] = NamedButton(u"全部选中"_s, u"btnSelectAll"_s + suffix, parent);
    m_clearAll[page] =
        NamedButton(page == MaterialsPage ? u"取消选择"_s : u"取消全部"_s, u"btnClearAll"_s + suffix, parent);
    m_blockSelect[page] = NamedButton(u"块选择"_s, u"btnBlockSelect"_s + suffix, parent);
    m_blockClear[page] = NamedButton(u"块取消"_s, u"btnBlockClear"_s + suffix, parent);
    for (QPushButton* button : {m_selectAll[page], m_clearAll[page], m_blockSelect[page], m_blockClear[page]})
        row->addWidget(button);
    // The first two buttons mark the whole current node; the block buttons mark only the selected
    // rows.
    connect(m_selectAll[page], &QPushButton::clicked, this, [this, page] { markNode(page, true); });
    connect(m_clearAll[page], &QPushButton::clicked, this, [this, page] { markNode(page, false); });
    connect(m_blockSelect[page], &QPushButton::clicked, this, [this, page] { markSelection(page, true); });
    connect(m_blockClear[page], &QPushButton::clicked, this, [this, page] { markSelection(page, false); });
}

QWidget* MainItemsTab::buildItemPage(Page page, const QString& gridName)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* buttons = new QHBoxLayout;
    addPageButtons(page, widget, buttons);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    GridView* grid = new GridView(gridName, widget);
    // Several rows at once for "块选择" and "块取消".
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grids[page] = grid;
    layout->addWidget(grid, 1);
    connect(grid, &GridView::cellChecked, this,
            [this, page](int row, int column, bool checked) { onTicked(page, row, column, checked); });

    // Only the bill items page has the features memo, so m_features is used only together with
    // BillItemsPage.
    if (page == BillItemsPage) {
        layout->addWidget(new QLabel(u"项目特征:"_s, widget));
        m_features = new QPlainTextEdit(widget);
        m_features->setObjectName(u"mmXMTZ"_s);
        m_features->setReadOnly(true);
        m_features->setMaximumHeight(72);
        layout->addWidget(m_features);
        connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this] { showFeatures(); });
    }
    return widget;
}

QWidget* MainItemsTab::buildMaterialFilters(QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_kind = new QComboBox(row);
    m_kind->setObjectName(u"cbCLLB"_s);
    m_kind->addItems(registration::MaterialKindCaptions());
    m_searchField = new QComboBox(row);
    m_searchField->setObjectName(u"cbCXZD"_s);
    m_searchField->addItems(registration::MaterialSearchFieldCaptions());
    m_searchText = new QLineEdit(row);
    m_searchText->setObjectName(u"edtCXNR"_s);
    m_searchText->setMinimumWidth(160);
    m_exact = new QCheckBox(u"完全匹配"_s, row);
    m_exact->setObjectName(u"cbWQPP"_s);
    m_find = NamedButton(u"查找"_s, u"btnFind"_s, row);
    layout->addWidget(new QLabel(u"类别:"_s, row));
    layout->addWidget(m_kind);
    layout->addSpacing(12);
    layout->addWidget(new QLabel(u"查询:"_s, row));
    layout->addWidget(m_searchField);
    layout->addWidget(m_searchText, 1);
    layout->addWidget(m_exact);
    layout->addWidget(m_find);
    layout->addStretch(1);

    // Every filter change, including each keystroke in the search text, refills the materials grid
    // at once.
    const auto refillMaterials = [this] { fillGrid(MaterialsPage); };
    connect(m_kind, &QComboBox::currentIndexChanged, this, refillMaterials);
    connect(m_searchField, &QComboBox::currentIndexChanged, this, refillMaterials);
    connect(m_searchText, &QLineEdit::textChanged, this, refillMaterials);
    connect(m_exact, &QCheckBox::toggled, this, refillMaterials);
    connect(m_find, &QPushButton::clicked, this, &MainItemsTab::openFind);
    return row;
}

QWidget* MainItemsTab::buildScopeGroup(QWidget* parent)
{
    auto* group = new QGroupBox(u"同时选择或取消选择其他单位工程中的相同材料的范围："_s, parent);
    group->setObjectName(u"rgCLFW"_s);
    auto* layout = new QHBoxLayout(group);
    // Button ids 0..2 follow the captions and are stored as the marking scope by setScope.
    m_scope = new QButtonGroup(this);
    const QStringList captions{u"整个工程"_s, u"当前单项"_s, u"当前单位"_s};
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions.at(i), group);
        button->setObjectName(u"rbScope"_s + QString::number(i));
        m_scope->addButton(button, i);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    // idClicked comes only from user clicks, so the setChecked in activate does not save the
    // parameters again.
    connect(m_scope, &QButtonGroup::idClicked, this, &MainItemsTab::setScope);
    return group;
}

QWidget* MainItemsTab::buildMaterialPage()
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildMaterialFilters(widget));

    auto* marking = new QHBoxLayout;
    auto* buttons = new QVBoxLayout;
    auto* buttonRow = new QHBoxLayout;
    addPageButtons(MaterialsPage, widget, buttonRow);
    buttons->addStretch(1);
    buttons->addLayout(buttonRow);
    marking->addLayout(buttons);
    marking->addSpacing(12);
    marking->addWidget(buildScopeGroup(widget));
    marking->addStretch(1);
    layout->addLayout(marking);

    auto* grid = new GridView(u"asgZYXM_YSJG"_s, widget);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grids[MaterialsPage] = grid;
    layout->addWidget(grid, 1);
    connect(grid, &GridView::cellChecked, this,
            [this](int row, int column, bool checked) { onTicked(MaterialsPage, row, column, checked); });
    return widget;
}

void MainItemsTab::applyGridColors()
{
    const GridColors colors = GridColorsFrom(m_context.settings);
    for (GridView* grid : m_grids)
        grid->setColors(colors);
}

void MainItemsTab::activate()
{
    // Building the tree and selecting its first leaf change the current item; the flag keeps those
    // changes from refilling the grid.
    m_building = true;
    RunGuarded(this,
               [&] { BuildStructureTree(*m_tree, m_context.data, m_context.data.controlPriceId(), true); });
    m_tree->expandAll();
    SelectFirstLeaf(*m_tree);
    m_building = false;
    // button() gives null for an id outside 0..2, so then no radio is checked, while scope() still
    // clamps the value.
    if (QAbstractButton* button = m_scope->button(m_context.data.parameters().materialMarkingScope))
        button->setChecked(true);
    refill();
}

registration::StructureNode MainItemsTab::currentNode() const
{
    // With no current item, a default node is returned.
    const QTreeWidgetItem* item = m_tree->currentItem();
    if (!item)
        return {};
    return {registration::StructureLevel(int(StructureNodeLevelOf(*item))), StructureNodeKey(*item)};
}

registration::MaterialFilter MainItemsTab::materialFilter() const
{
    registration::MaterialFilter filter;
    // Both indexes are clamped because an empty combo reports -1.
    filter.kind = registration::MaterialKind(qMax(0, m_kind->currentIndex()));
    filter.field = registration::MaterialSearchField(qMax(0, m_searchField->currentIndex()));
    filter.text = m_searchText->text();
    filter.exact = m_exact->isChecked();
    return filter;
}

registration::MaterialMarkingScope MainItemsTab::scope() const
{
    // The stored value is clamped to 0..2: e.g. -1 gives 0 (the whole project) and 7 gives 2 (the
    // current unit).
    return registration::MaterialMarkingScope(qBound(0, m_context.data.parameters().materialMarkingScope, 2));
}

void MainItemsTab::refill()
{
    // currentIndex is -1 only when there are no tabs; it is clamped to the first page.
    fillGrid(Page(qMax(0, m_pages->currentIndex())));
}

void MainItemsTab::fillGrid(Page page)
{
    GridView& grid = *m_grids[page];
    GridModel& model = *grid.gridModel();
    // A refill after a tick keeps the user where they were; another node starts at the top.
    const QString previousKey = grid.currentRow() >= 0 ? model.rowKey(grid.currentRow()) : QString();
    // The scroll position is taken before filling and is put back only when the previous row is
    // found again.
    const int scroll = grid.verticalScrollBar()->value();

    const qint64 control = m_context.data.controlPriceId();
    const registration::SqlPiece query =
        page == MaterialsPage ? registration::MaterialRows(control, currentNode(), materialFilter())
                              : registration::MainItemRows(ItemTable(page), control, currentNode());
    FillOptions options;
    // Column 0 holds the row numbers. For bill items, the XMTZ field is also fetched; showFeatures
    // reads it from the row marker's extra1.
    options.numberColumn = 0;
    if (page == BillItemsPage)
        options.extraField1 = u"XMTZ"_s;
    RunGuarded(this, [&] { FillGrid(grid, m_context.data.project(), query.sql, query.values, options); });
    // If the previous key is found, its row and the scroll position come back. Otherwise the first
    // row is selected. An empty grid keeps no selection.
    if (!previousKey.isEmpty() && SelectRowByKey(grid, previousKey))
        grid.verticalScrollBar()->setValue(scroll);
    else if (model.rowCount() > 0)
        grid.selectGridRow(0);
    if (page == BillItemsPage)
        showFeatures();
}

void MainItemsTab::showFeatures()
{
    const GridView& grid = *m_grids[BillItemsPage];
    const int row = grid.currentRow();
    // When there is no current row or no marker, the memo is cleared.
    const RowMarker* sign = row >= 0 ? grid.gridModel()->rowSign(row) : nullptr;
    m_features->setPlainText(sign ? FeatureLines(sign->extra1) : QString());
}

bool MainItemsTab::isTickColumn(Page page, int column) const
{
    const GridModel& model = *m_grids[page]->gridModel();
    // The tick column is found by its XML attribute name, "zyxm" in any case, so ticks in other
    // check columns never write anything.
    return column >= 0 && column < model.columnCount() &&
           model.column(column).xmlAttrName.compare(u"zyxm"_s, Qt::CaseInsensitive) == 0;
}

QList<qint64> MainItemsTab::selectedKeys(Page page) const
{
    const GridView& grid = *m_grids[page];
    // selectedIndexes gives one index per cell, so the set merges them into rows in ascending
    // order. For example, 2 selected rows of 5 columns give 10 indexes but 2 keys.
    std::set<int> rows;
    for (const QModelIndex& index : grid.selectionModel()->selectedIndexes())
        rows.insert(index.row());
    QList<qint64> keys;
    for (const int row : rows) {
        const RowMarker* sign = grid.gridModel()->rowSign(row);
        // Header rows and rows without a positive key are left out.
        if (sign && !sign->isHeader() && sign->keyValue() > 0)
            keys << sign->keyValue();
    }
    return keys;
}

template <typename Action> void MainItemsTab::runAction(Page page, Action&& action)
{
    // The grid is refilled whether the action worked or failed, so it always shows what is stored.
    RunGuarded(this, [&] { action(m_context.data.project()); });
    fillGrid(page);
}

void MainItemsTab::onTicked(Page page, int row, int column, bool checked)
{
    const RowMarker* sign = m_grids[page]->gridModel()->rowSign(row);
    // Nothing is written for other columns or for rows without a marker or a positive key.
    if (!isTickColumn(page, column) || !sign || sign->keyValue() <= 0)
        return;
    const qint64 key = sign->keyValue();
    // RunGuarded returns whether the write went through without an error.
    const bool stored = RunGuarded(this, [&] {
        if (page == MaterialsPage)
            registration::MarkMaterial(m_context.data.project(), key, checked, scope());
        else
            registration::MarkMainItem(m_context.data.project(), ItemTable(page), key, checked);
    });
    if (!stored) {
        fillGrid(page); // the tick goes back to what is stored
        return;
    }
    // Marking a material marks its namesakes too; the grid shows them.
    if (page == MaterialsPage)
        fillGrid(page);
}

void MainItemsTab::markNode(Page page, bool mark)
{
    // The control id and the node are read before the write. The refill in runAction then shows
    // the same node.
    const qint64 control = m_context.data.controlPriceId();
    const registration::StructureNode node = currentNode();
    runAction(page, [&](store::Database& db) {
        if (page == MaterialsPage) {
            // The wait cursor covers only the material case, which may also mark namesakes across
            // the scope.
            WaitCursor wait;
            registration::MarkMaterialsInNode(db, control, node, mark, scope());
        } else {
            registration::MarkMainItemsInNode(db, ItemTable(page), control, node, mark);
        }
    });
}

void MainItemsTab::markSelection(Page page, bool mark)
{
    // The keys are taken before runAction refills the grid and the selection changes.
    const QList<qint64> keys = selectedKeys(page);
    runAction(page, [&](store::Database& db) {
        if (page == MaterialsPage)
            registration::MarkMaterials(db, keys, mark, scope());
        else
            registration::MarkMainItems(db, ItemTable(page), keys, mark);
    });
}

// The id of the clicked radio becomes the scope in memory first; every later marking reads it
// through scope().
void MainItemsTab::setScope(int scope)
{
    core::EvaluationParameters& parameters = m_context.data.parameters();
    parameters.materialMarkingScope = scope;
    RunGuarded(this, [&] { store::SaveEvaluationParameters(m_context.data.project(), parameters); });
}

void MainItemsTab::openFind()
{
    // A modeless find window over the materials grid; it deletes itself when closed.
    auto* find = new FindInGridDialog(*m_grids[MaterialsPage], this);
    find->setAttribute(Qt::WA_DeleteOnClose);
    find->show();
}

} // namespace bidreview::ui
