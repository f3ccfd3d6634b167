/*
 * Builds the materials review: a pane with bidder list and tree, and one page whose tool row sets
 * scope, kind, sorting, unmatched display and a unit price deviation threshold, above a horizontal
 * splitter of the comparison grid and a MaterialSearchPanel. load fills the comparison, restores
 * the scroll position and points the search panel at a unit project: the tree node's when one is
 * selected, otherwise the current row's. The search panel's "匹配" links the bidder's resource to
 * the selected control resource; the context menu action unlinks it. Each write that succeeds
 * reloads the pane, and header clicks keep a sort column and direction in m_sort.
 */
#include "review/materials/MaterialsReviewScreen.h"
#include "shell/GuardedAction.h"
#include "shell/NamedButton.h"

#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "matching/MaterialMatching.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPage.h"
#include "review/ReviewPane.h"
#include "review/materials/MaterialCounts.h"
#include "review/materials/MaterialLinks.h"
#include "review/materials/MaterialSearch.h"
#include "review/materials/MaterialSearchPanel.h"
#include "review/status/RejectionCode.h"
#include "store/DataModule.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

constexpr int kStageCode = review::RejectionCode::Materials;

// Shown when "匹配" is pressed with no control resource selected in the comparison.
const QString kChooseControlMaterial = u"请先在左侧材料比对中选中一条预算材料。"_s;

// Text that is no number counts as 0, as the committee would read an empty field.
double NumberOf(const QString& text)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    return ok ? number : 0;
}

} // namespace

MaterialsReviewScreen::MaterialsReviewScreen(ScreenContext context, QWidget* parent)
    : ReviewScreen(context, u"TfrmCLYSB"_s, u"材料与设备评审"_s, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_pane = makePane({kStageCode, u"asgCLYSBTBR"_s, u"tvCLSB"_s, false}, this);
    layout->addWidget(m_pane);
    m_pane->pages()->addTab(buildPage(), u"材料比对"_s);
    m_pane->bidderGrid()->setStretchField(u"TBR"_s);
    // After buildPage, because buildTools creates the scope and kind lists only while the page is
    // built.
    m_pane->reloadOn(m_scope);
    m_pane->reloadOn(m_kind);
    m_pane->setLoader([this] { load(); });
    loadLayouts();
}

QWidget* MaterialsReviewScreen::buildPage()
{
    ReviewPage parts = MakeReviewPage(this);
    buildTools(*parts.controls, parts.widget);
    auto* splitter = new QSplitter(Qt::Horizontal, parts.widget);
    splitter->setChildrenCollapsible(false);
    m_comparison = MakeListGrid(u"sgAutoMatchCL"_s, splitter);
    m_comparison->setSelectionMode(QAbstractItemView::SingleSelection);
    m_comparison->setStretchField(u"y.mc"_s);
    m_comparison->setEnterNavigation(true);
    m_search = new MaterialSearchPanel(context().data, splitter);
    splitter->addWidget(m_comparison);
    splitter->addWidget(m_search);
    // Half each: the search list's "匹配" buttons and whole codes need the room on a laptop's screen.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    // Equal starting widths; the stretch factors only share out later growth.
    splitter->setSizes({600, 600});
    parts.body->addWidget(splitter, 1);

    // A finding at or beyond the threshold, and a control resource the bidder did not price at all.
    m_comparison->setCellStyler([this](int row, int, CellStyle& style) {
        // Rows with no key are left alone. With a threshold of 10, an xjbl of "12.5" paints the
        // row; an empty xjbl counts as 0; an empty t.mc paints it whatever the drop.
        GridModel& model = *m_comparison->gridModel();
        const int drop = ColumnOfField(*m_comparison, u"xjbl"_s);
        const int name = ColumnOfField(*m_comparison, u"t.mc"_s);
        if (KeyOfRow(*m_comparison, row) <= 0)
            return;
        const bool high = drop >= 0 && NumberOf(model.text(row, drop)) >=
                                           m_pane->reviewContext().parameters.mainMaterialDropPercent;
        if (high || (name >= 0 && model.text(row, name).isEmpty()))
            style.foreground = model.colors().error;
    });
    auto* unlink = new QAction(u"取消对应材料"_s, m_comparison);
    unlink->setObjectName(u"acUnlinkMaterial"_s);
    // Placed before the grid's first action; on a grid without actions value(0) yields null and
    // insertAction appends.
    m_comparison->insertAction(m_comparison->actions().value(0), unlink);
    connect(unlink, &QAction::triggered, this, &MaterialsReviewScreen::unlinkSelected);
    connect(m_comparison, &QAbstractItemView::doubleClicked, this, &MaterialsReviewScreen::searchFromCell);
    // At a unit project node load has already targeted that node, so moving between rows needs no
    // new target.
    connect(m_comparison->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (m_pane->currentNode().level == review::NodeLevel::UnitProject)
            return;
        searchInRowUnitProject();
        m_search->search();
    });
    connect(m_comparison, &GridView::layoutEdited, this, &MaterialsReviewScreen::load);
    connect(m_comparison->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &MaterialsReviewScreen::headerClicked);
    connect(m_search, &MaterialSearchPanel::matchRequested, this, &MaterialsReviewScreen::linkTo);
    return parts.widget;
}

void MaterialsReviewScreen::buildTools(QHBoxLayout& row, QWidget* parent)
{
    m_scope = AddLabelledList(row, parent, u"范围："_s, u"cbRange"_s,
                              {u"显示全部材料"_s, u"显示主要材料"_s, u"仅显示错误材料"_s});
    // Starts on main materials, index 1, matching the enum cast in filter.
    m_scope->setCurrentIndex(int(review::MaterialScope::Main));
    m_kind = AddLabelledList(row, parent, u"显示材料类型："_s, u"cbKind"_s,
                             {u"全部材料"_s, u"人工"_s, u"材料"_s, u"机械"_s, u"设备"_s});
    auto* match = NamedButton(u"智能匹配(&M)"_s, u"btnAutoMatch"_s, parent);
    row.addWidget(match);
    connect(match, &QPushButton::clicked, this, &MaterialsReviewScreen::matchAutomatically);
    m_showUnmatched = new QCheckBox(u"显示未对应材料"_s, parent);
    m_showUnmatched->setObjectName(u"cbShowUnmatched"_s);
    m_allowSort = new QCheckBox(u"允许排序"_s, parent);
    m_allowSort->setObjectName(u"cbAllowSort"_s);
    row.addWidget(m_showUnmatched);
    row.addWidget(m_allowSort);
    // clicked, not toggled: only a user's click stores the setting, so the setChecked in opened or
    // after a failed store writes nothing.
    connect(m_showUnmatched, &QCheckBox::clicked, this, &MaterialsReviewScreen::setShowUnmatched);
    connect(m_allowSort, &QCheckBox::toggled, this, [this](bool on) {
        m_comparison->horizontalHeader()->setSortIndicatorShown(on);
        // Turning sorting off forgets the column, so switching it on again starts unsorted.
        if (!on)
            m_sort = {};
        m_pane->reload();
    });
    auto* deviationLabel = new QLabel(u"单价偏差比 >="_s, parent);
    m_deviation = new QComboBox(parent);
    m_deviation->setObjectName(u"cbDeviation"_s);
    // Editable, so any percentage can be typed; text that is no number filters at 0 through
    // NumberOf.
    m_deviation->setEditable(true);
    m_deviation->addItems({u"0"_s, u"15"_s, u"100"_s});
    deviationLabel->setBuddy(m_deviation);
    row.addWidget(deviationLabel);
    row.addWidget(m_deviation);
    row.addWidget(new QLabel(u"%"_s, parent));
    row.addStretch(1);
    // Every text change, keystrokes included, reloads the comparison.
    connect(m_deviation, &QComboBox::currentTextChanged, this, [this] { m_pane->reload(); });
}

void MaterialsReviewScreen::opened()
{
    {
        // Shows the stored setting without emitting toggled while the box is set.
        const QSignalBlocker quiet(m_showUnmatched);
        m_showUnmatched->setChecked(context().data.parameters().showUnmatchedMaterials);
    }
    m_pane->open();
}

review::MaterialComparisonFilter MaterialsReviewScreen::filter() const
{
    return {review::MaterialScope(m_scope->currentIndex()), review::MaterialKind(m_kind->currentIndex()),
            NumberOf(m_deviation->currentText()), m_allowSort->isChecked() ? m_sort : review::MaterialSort{}};
}

void MaterialsReviewScreen::load()
{
    const review::BoundSql query = review::MaterialComparisonQuery(
        m_pane->reviewContext(), m_pane->currentBidder(), m_pane->currentNode(), filter());
    FillOptions options;
    options.numberColumn = 0;
    // The first visible row is remembered so the list does not jump to the top after the refill.
    const int top = m_comparison->rowAt(0);
    RefillKeepingRow(*m_comparison, [&] {
        FillGrid(*m_comparison, context().data.project(), query.sql, query.params, options);
    });
    // Restored only when that row still exists in the new list.
    if (top >= 0 && top < m_comparison->gridModel()->rowCount())
        m_comparison->scrollTo(m_comparison->gridModel()->index(top, 0), QAbstractItemView::PositionAtTop);
    // At a unit project node the search uses that node; at any other level it uses the unit
    // project of the selected comparison row.
    if (m_pane->currentNode().level == review::NodeLevel::UnitProject)
        m_search->setTarget(m_pane->currentBidder(), m_pane->currentNode().key);
    else
        searchInRowUnitProject();
    m_search->search();
}

qint64 MaterialsReviewScreen::selectedControlMaterial() const
{
    return KeyOfRow(*m_comparison, m_comparison->currentRow());
}

void MaterialsReviewScreen::searchInRowUnitProject()
{
    // Stays 0 when no row is selected or the lookup fails.
    qint64 unitProject = 0;
    if (const qint64 material = selectedControlMaterial(); material > 0)
        RunGuarded(context().data.prompter(),
                   [&] { unitProject = review::MaterialUnitProject(context().data.project(), material); });
    m_search->setTarget(m_pane->currentBidder(), unitProject);
}

void MaterialsReviewScreen::searchFromCell(const QModelIndex& cell)
{
    // Double-clicks on rows without a key start no search.
    if (!cell.isValid() || KeyOfRow(*m_comparison, cell.row()) <= 0)
        return;
    // The row's own unit project, whatever node the tree shows.
    const qint64 material = KeyOfRow(*m_comparison, cell.row());
    qint64 unitProject = 0;
    RunGuarded(context().data.prompter(),
               [&] { unitProject = review::MaterialUnitProject(context().data.project(), material); });
    m_search->setTarget(m_pane->currentBidder(), unitProject);
    // The cell's text becomes the search text, so double-clicking a name searches for that name in
    // the row's unit project.
    m_search->searchFor(m_comparison->gridModel()->text(cell.row(), cell.column()));
}

void MaterialsReviewScreen::matchAutomatically()
{
    const qint64 bidder = m_pane->currentBidder();
    // Without a bidder nothing is matched; the pane reloads only if matching succeeded.
    if (bidder > 0 && RunGuarded(context().data.prompter(), [&] {
            matching::MatchMaterials(context().data.project(), m_pane->reviewContext().control, bidder);
        }))
        m_pane->reload();
}

void MaterialsReviewScreen::linkTo(qint64 bidderMaterial)
{
    const qint64 control = selectedControlMaterial();
    // A link needs a control resource on the left; the user is told so instead.
    if (control <= 0) {
        context().data.prompter().inform(kChooseControlMaterial);
        return;
    }
    if (RunGuarded(context().data.prompter(), [&] {
            // The prompter goes in too, so the link routine can ask or tell the user while it
            // works.
            review::LinkMaterial(context().data.project(), m_pane->reviewContext(), m_pane->currentBidder(),
                                 bidderMaterial, control, context().data.prompter());
        }))
        m_pane->reload();
}

void MaterialsReviewScreen::unlinkSelected()
{
    const qint64 control = selectedControlMaterial();
    // Needs both a selected control resource and a bidder; a failure is shown and nothing is
    // reloaded.
    if (control > 0 && m_pane->currentBidder() > 0 && RunGuarded(context().data.prompter(), [&] {
            review::UnlinkMaterial(context().data.project(), m_pane->reviewContext(), m_pane->currentBidder(),
                                   control);
        }))
        m_pane->reload();
}

void MaterialsReviewScreen::setShowUnmatched(bool show)
{
    store::DataModule& data = context().data;
    const bool stored = RunGuarded(data.prompter(), [&] {
        review::SetShowUnmatchedMaterials(data.project(), data.parameters(), m_pane->reviewContext(), show);
    });
    // A failed store puts the box back to the stored value without a new clicked signal.
    if (!stored) {
        const QSignalBlocker quiet(m_showUnmatched);
        m_showUnmatched->setChecked(data.parameters().showUnmatchedMaterials);
        return;
    }
    // Called only after the setting was stored, so the shown list follows it.
    m_pane->refresh();
}

// While sorting is allowed a header click orders the rows by that column (again: the other way) and
// leaves the column's editing as it was (the grid's own use of the click).
void MaterialsReviewScreen::headerClicked(int column)
{
    if (!m_allowSort->isChecked() || column < 0 || column >= m_comparison->gridModel()->columnCount())
        return;
    GridModel& model = *m_comparison->gridModel();
    // Flipped before the sort column check, so every header click while sorting is allowed is
    // undone here, sortable column or not.
    model.setColumnCanEdit(column, !model.column(column).CanEdit);
    const QString field = model.column(column).xmlAttrName;
    if (!review::IsMaterialSortColumn(field))
        return;
    // Clicking "dj" twice gives ascending, then descending; clicking another column after that
    // starts it ascending.
    m_sort.descending = m_sort.column.compare(field, Qt::CaseInsensitive) == 0 && !m_sort.descending;
    m_sort.column = field;
    m_comparison->horizontalHeader()->setSortIndicator(column, m_sort.descending ? Qt::DescendingOrder
                                                                                 : Qt::AscendingOrder);
    m_pane->reload();
}

} // namespace bidreview::ui
