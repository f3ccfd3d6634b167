/*
 * Shows one item table (bill items or measure items) as two sub-pages. One compares each bidder
 * item with its matched control item; the other shows the unmatched items of both sides. The pane
 * decides when to load and calls load, which fills the current sub-page from queries built from
 * the pane's review context, current bidder and current node. Link, unlink, remark, clear and the
 * blank-code setting write to the project through act or RunGuarded, then refresh the pane so the
 * counts and lists follow. Only bill items get the extra views, the blank-code checkbox and a
 * features panel under the comparison grid.
 */
#include "review/conformity/ConformityItemPage.h"
#include "shell/GuardedAction.h"

#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "review/FeaturePanels.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPage.h"
#include "review/ReviewPane.h"
#include "review/conformity/BlankCodeFilter.h"
#include "review/conformity/ConformityFlags.h"
#include "review/conformity/ConformityLinks.h"
#include "review/conformity/ConformityLists.h"
#include "store/DataModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// A dozen bill items in sight, even on a laptop's screen; the features take what is left.
constexpr int kRowsInSight = 12;

const QString kChooseBothRows = u"请在“投标人未对应清单”和“预算价未对应清单”中各选中一项。"_s;

bool IsBillItems(review::ItemTable table)
{
    return table == review::ItemTable::BillItems;
}

QString GridName(review::ItemTable table, const QString& suffix)
{
    // The suffix is empty for the comparison grid and "Add" or "Lost" for the two unmatched lists.
    return u"asgCheckQD_"_s + review::TableName(table) + suffix;
}

// The marker extra that colours a comparison cell of the field: 1 quantity changed, 2 name or
// features changed, 3 unit changed; 0 for the other columns.
int FlagOfField(const QString& field, bool billItems)
{
    // Lower-cased, so "Y.GCSL" matches too and gives 1. On measure items the unit columns give 0
    // and are never coloured.
    const QString name = field.toLower();
    if (name == u"t.gcsl"_s || name == u"y.gcsl"_s)
        return 1;
    if (name == u"t.xmmc"_s || name == u"y.xmmc"_s)
        return 2;
    if (billItems && (name == u"t.jldw"_s || name == u"y.jldw"_s))
        return 3;
    return 0;
}

} // namespace

ConformityItemPage::ConformityItemPage(ScreenContext context, ReviewPane& pane, review::ItemTable table,
                                       QWidget* parent)
    : QWidget(parent), m_context(context), m_pane(pane), m_table(table)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_subPages = new QTabWidget(this);
    m_subPages->setObjectName(u"pc"_s + review::TableName(table));
    // The comparison tab is added first, and load treats index ComparisonPage as the comparison.
    m_subPages->addTab(buildComparison(), u"清单比对"_s);
    m_subPages->addTab(buildUnmatched(), u"多项漏项"_s);
    layout->addWidget(m_subPages);
    // m_filter was created by buildComparison above, so this must come after it.
    m_pane.reloadOn(m_subPages);
    m_pane.reloadOn(m_filter);
}

QWidget* ConformityItemPage::buildComparison()
{
    ReviewPage page = MakeReviewPage(this);
    const bool bill = IsBillItems(m_table);
    QStringList views{u"显示全部清单"_s, u"显示问题清单"_s};
    if (bill)
        views << u"显示修改数量"_s << u"显示修改名称"_s;
    // The entries' order matters: loadComparison turns the selected index directly into a
    // ComparisonView.
    m_filter = AddViewFilter(*page.controls, page.widget, views);
    page.controls->addSpacing(12);
    connect(AddPageButton(page, u"重新标记"_s, u"btnRemark"_s), &QPushButton::clicked, this,
            &ConformityItemPage::remark);
    connect(AddPageButton(page, u"清除结论"_s, u"btnClearRemarks"_s), &QPushButton::clicked, this,
            &ConformityItemPage::clearRemarks);
    connect(AddPageButton(page, u"取消匹配"_s, u"btnUnlink"_s), &QPushButton::clicked, this,
            &ConformityItemPage::unlinkSelected);
    if (bill) {
        m_blankCodes = new QCheckBox(u"忽略编码及单位为空清单"_s, page.widget);
        m_blankCodes->setObjectName(u"cbIgnoreBlankCodes"_s);
        page.controls->addSpacing(12);
        page.controls->addWidget(m_blankCodes);
        connect(m_blankCodes, &QCheckBox::toggled, this, &ConformityItemPage::setIgnoreBlankCodes);
    }
    page.controls->addStretch(1);

    auto* splitter = new QSplitter(Qt::Vertical, page.widget);
    splitter->setChildrenCollapsible(false);
    m_comparison = MakeListGrid(GridName(m_table, {}), splitter);
    m_comparison->setStretchField(u"t.jl"_s);
    splitter->addWidget(m_comparison);
    if (bill) {
        m_features = new FeaturePanels(m_context.data, splitter);
        splitter->addWidget(m_features);
        // The 3:1 split applies to resizes; KeepGridRowsInSight sets the starting heights.
        splitter->setStretchFactor(0, 3);
        splitter->setStretchFactor(1, 1);
        KeepGridRowsInSight(*splitter, *m_comparison, kRowsInSight);
        connect(m_comparison->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &ConformityItemPage::showFeatures);
    }
    page.body->addWidget(splitter, 1);
    // The styler reads the markers at paint time, so it is set once and serves every later fill.
    styleComparison();
    connect(m_comparison, &GridView::cellChecked, this, &ConformityItemPage::comparisonChecked);
    connect(m_comparison, &GridView::layoutEdited, this, &ConformityItemPage::load);
    return page.widget;
}

QWidget* ConformityItemPage::buildUnmatched()
{
    const ui::UnmatchedPage page =
        MakeUnmatchedPage(GridName(m_table, u"Add"_s), GridName(m_table, u"Lost"_s), this);
    connect(page.link, &QPushButton::clicked, this, &ConformityItemPage::linkSelected);
    m_bidderRows = page.lists.bidderRows;
    m_controlRows = page.lists.controlRows;
    for (GridView* grid : {m_bidderRows, m_controlRows})
        connect(grid, &GridView::layoutEdited, this, &ConformityItemPage::load);
    return page.widget;
}

// Changed quantities, names and units in the error colour, on both sides of the pair.
void ConformityItemPage::styleComparison()
{
    GridView* grid = m_comparison;
    const bool bill = IsBillItems(m_table);
    grid->setCellStyler([grid, bill](int row, int column, CellStyle& style) {
        // Example: a column whose attribute is "t.gcsl" gets flag 1, and its cell turns the error
        // colour when MarkerFlag holds flag 1 for that row.
        const int flag = FlagOfField(grid->gridModel()->column(column).xmlAttrName, bill);
        if (flag > 0 && MarkerFlag(*grid, row, flag))
            style.foreground = grid->gridModel()->colors().error;
    });
}

void ConformityItemPage::load()
{
    if (m_subPages->currentIndex() == ComparisonPage)
        loadComparison();
    else
        loadUnmatched();
}

void ConformityItemPage::loadComparison()
{
    const bool bill = IsBillItems(m_table);
    const auto view = review::ComparisonView(m_filter->currentIndex());
    const review::BoundSql query = review::ComparisonQuery(
        m_table, m_pane.reviewContext(), m_pane.currentBidder(), m_pane.currentNode(), view);
    FillOptions options;
    options.numberColumn = 0;
    options.extraField1 = u"t.isXGSL"_s;
    // The three extra fields carry the quantity, features and unit differences, matching
    // FlagOfField's flags 1 to 3; the features field is named differently for bill items.
    options.extraField2 = bill ? u"xmtzDiff"_s : u"t.isXMTZDiff"_s;
    options.extraField3 = u"isJLDWDiff"_s;
    RefillKeepingRow(*m_comparison, [&] {
        FillGrid(*m_comparison, m_context.data.project(), query.sql, query.params, options);
    });
    // Runs after the refill so the panel follows the row that is current after the refill.
    showFeatures();
}

void ConformityItemPage::loadUnmatched()
{
    const review::ReviewContext& review = m_pane.reviewContext();
    const qint64 bidder = m_pane.currentBidder();
    const review::ReviewNode node = m_pane.currentNode();
    FillOptions options;
    options.numberColumn = 0;
    // Both queries use the same bidder and node, read once before either grid is filled.
    const review::BoundSql bidderRows = review::UnmatchedBidderRowsQuery(m_table, review, bidder, node);
    const review::BoundSql controlRows = review::UnmatchedControlRowsQuery(m_table, review, bidder, node);
    store::Database& db = m_context.data.project();
    RefillKeepingRow(*m_bidderRows,
                     [&] { FillGrid(*m_bidderRows, db, bidderRows.sql, bidderRows.params, options); });
    RefillKeepingRow(*m_controlRows,
                     [&] { FillGrid(*m_controlRows, db, controlRows.sql, controlRows.params, options); });
}

void ConformityItemPage::showFeatures()
{
    // Measure item pages have no features panel, so nothing is shown there.
    if (m_features)
        RunGuarded(m_context.data.prompter(),
                   [this] { m_features->showItem(KeyOfRow(*m_comparison, m_comparison->currentRow())); });
}

void ConformityItemPage::showBlankCodeSetting()
{
    if (!m_blankCodes)
        return;
    // Blocking the signal keeps setIgnoreBlankCodes from writing the value back; the box is the
    // inverse of reviewBlankCodeItems.
    const QSignalBlocker quiet(m_blankCodes);
    m_blankCodes->setChecked(!m_pane.reviewContext().reviewBlankCodeItems);
}

template <typename Action> void ConformityItemPage::act(Action&& action)
{
    // Without a current bidder nothing runs. The pane refreshes only when RunGuarded returns true.
    if (m_pane.currentBidder() <= 0)
        return;
    if (RunGuarded(m_context.data.prompter(), std::forward<Action>(action)))
        m_pane.refresh();
}

void ConformityItemPage::linkSelected()
{
    const qint64 bidderItem = KeyOfRow(*m_bidderRows, m_bidderRows->currentRow());
    const qint64 controlItem = KeyOfRow(*m_controlRows, m_controlRows->currentRow());
    // Both sides need a current row; otherwise the user is told and nothing is written.
    if (bidderItem <= 0 || controlItem <= 0) {
        m_context.data.prompter().inform(kChooseBothRows);
        return;
    }
    // Capturing locals by reference is fine here because act runs the action before it returns.
    act([&] {
        review::LinkConformityItem(m_context.data.project(), m_pane.reviewContext(), m_table,
                                   m_pane.currentBidder(), bidderItem, controlItem);
    });
}

void ConformityItemPage::unlinkSelected()
{
    const QList<qint64> items = SelectedKeys(*m_comparison);
    // Nothing selected: nothing happens and no message appears.
    if (items.isEmpty())
        return;
    act([&] {
        review::UnlinkConformityItems(m_context.data.project(), m_pane.reviewContext(), m_table,
                                      m_pane.currentBidder(), items);
    });
}

void ConformityItemPage::remark()
{
    act([this] {
        review::RemarkConformityItems(m_context.data.project(), m_pane.reviewContext(), m_table,
                                      m_pane.currentBidder());
    });
}

void ConformityItemPage::clearRemarks()
{
    act([this] {
        review::ClearConformityRemarks(m_context.data.project(), m_table, m_pane.currentBidder());
    });
}

void ConformityItemPage::setIgnoreBlankCodes(bool ignore)
{
    if (RunGuarded(m_context.data.prompter(), [&] {
            review::SetIgnoreBlankCodeItems(m_context.data.project(), m_context.settings,
                                            m_pane.reviewContext(), ignore);
        }))
        m_pane.refresh();
    else
        showBlankCodeSetting();
}

void ConformityItemPage::comparisonChecked(int row, int column, bool checked)
{
    const qint64 item = KeyOfRow(*m_comparison, row);
    std::optional<review::ConformityFlag> flag;
    // Only the quantity and features columns can be ticked; any other ticked column is ignored.
    if (IsFieldColumn(*m_comparison, column, u"t.isXGSL"_s))
        flag = review::ConformityFlag::ChangedQuantity;
    else if (IsFieldColumn(*m_comparison, column, u"t.isXMTZDiff"_s))
        flag = review::ConformityFlag::ChangedFeatures;
    if (item <= 0 || !flag)
        return;
    // The result is not checked: the refresh below runs either way, so the grid ends up showing
    // what was stored.
    RunGuarded(m_context.data.prompter(), [&] {
        review::SetConformityFlag(m_context.data.project(), m_pane.reviewContext(), m_table, item, *flag,
                                  checked);
    });
    // The tick arrives while the grid is still changing the cell; the counts and colours follow after.
    QMetaObject::invokeMethod(&m_pane, &ReviewPane::refresh, Qt::QueuedConnection);
}

} // namespace bidreview::ui
