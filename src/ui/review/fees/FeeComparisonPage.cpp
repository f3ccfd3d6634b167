/*
 * Builds one page of the other review, for fees or for other items as chosen by FeePage. The page
 * has its own ReviewPane, whose pages hold the comparison sub-page and the unmatched sub-page. The
 * pane calls load on every reload. load fills the two unmatched grids when that sub-page is
 * current, and otherwise fills the comparison grid under the view filter. linkSelected and
 * unlinkSelected go through act, which needs a current bidder and refreshes the pane only when the
 * action ran. The isLowBZ tick, which works only on fees, saves the mark and queues a refresh.
 */
#include "review/fees/FeeComparisonPage.h"
#include "shell/GuardedAction.h"

#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPage.h"
#include "review/ReviewPane.h"
#include "review/fees/FeeActions.h"
#include "review/fees/FeeCounts.h"
#include "review/status/RejectionCode.h"
#include "store/DataModule.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// The rejection code the pane is created with.
constexpr int kStageCode = review::RejectionCode::OtherReview;
constexpr int kTaxExtra = 1; // the marker extra holding isTax

// Shown when either unmatched grid has no row with a positive key selected.
const QString kChooseBothRows = u"请在“投标人未对应清单”和“预算价未对应清单”中各选中一项。"_s;

bool IsFees(review::FeePage page)
{
    return page == review::FeePage::Fees;
}

QString GridName(review::FeePage page, const QString& suffix)
{
    // Names one grid of the page; for example, fees with the suffix "TBR" give asgQT_GFTBR, and
    // other items with "Add" give asgQT_QTXMAdd.
    return (IsFees(page) ? u"asgQT_GF"_s : u"asgQT_QTXM"_s) + suffix;
}

// A row whose isLowBZ is ticked is a finding: drawn in the error colour.
void StyleMarkedRows(GridView* grid)
{
    grid->setCellStyler([grid](int row, int, CellStyle& style) {
        // The column is looked up on every call; a grid without isLowBZ colours nothing.
        const int mark = ColumnOfField(*grid, u"isLowBZ"_s);
        if (mark >= 0 && grid->gridModel()->isChecked(row, mark))
            style.foreground = grid->gridModel()->colors().error;
    });
}

review::FeeComparisonRow ComparisonRow(const GridView& grid, int row)
{
    // Pairs the row's key with its isTax flag from marker extra 1; load fills that flag only on
    // the comparison grid.
    return {KeyOfRow(grid, row), MarkerFlag(grid, row, kTaxExtra)};
}

} // namespace

FeeComparisonPage::FeeComparisonPage(ScreenContext context, review::FeePage page, QWidget* parent)
    : QWidget(parent), m_context(context), m_page(page)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    const QString tag = IsFees(page) ? u"GF"_s : u"QTXM"_s;
    // The bidder grid and the tree are named after the page, so the two FeeComparisonPage
    // instances keep separate grid names.
    m_pane = new ReviewPane(context, {kStageCode, GridName(page, u"TBR"_s), u"tvQT"_s + tag, false}, this);
    layout->addWidget(m_pane);
    // The tab order must match the SubPage enum, because load compares the current index with
    // UnmatchedPage.
    m_pane->pages()->addTab(buildComparison(), u"项目比对"_s);
    m_pane->pages()->addTab(buildUnmatched(), u"项目多项漏项"_s);
    m_pane->reloadOn(m_filter);
    m_pane->setLoader([this] { load(); });
}

QWidget* FeeComparisonPage::buildComparison()
{
    ReviewPage parts = MakeReviewPage(this);
    m_filter = AddViewFilter(*parts.controls, parts.widget, {u"显示全部清单"_s, u"显示问题清单"_s});
    parts.controls->addSpacing(12);
    connect(AddPageButton(parts, u"取消匹配"_s, u"btnUnlink"_s), &QPushButton::clicked, this,
            &FeeComparisonPage::unlinkSelected);
    parts.controls->addStretch(1);
    // An empty suffix gives the base name, either asgQT_GF or asgQT_QTXM.
    m_comparison = MakeListGrid(GridName(m_page, {}), parts.widget);
    m_comparison->setStretchField(u"TXMMC"_s);
    StyleMarkedRows(m_comparison);
    parts.body->addWidget(m_comparison, 1);
    connect(m_comparison, &GridView::cellChecked, this, &FeeComparisonPage::comparisonChecked);
    connect(m_comparison, &GridView::layoutEdited, this, &FeeComparisonPage::load);
    return parts.widget;
}

QWidget* FeeComparisonPage::buildUnmatched()
{
    const ui::UnmatchedPage page =
        MakeUnmatchedPage(GridName(m_page, u"Add"_s), GridName(m_page, u"Lost"_s), this);
    connect(page.link, &QPushButton::clicked, this, &FeeComparisonPage::linkSelected);
    m_bidderRows = page.lists.bidderRows;
    m_controlRows = page.lists.controlRows;
    // A layout change in either unmatched grid reloads the page.
    for (GridView* grid : {m_bidderRows, m_controlRows})
        connect(grid, &GridView::layoutEdited, this, &FeeComparisonPage::load);
    return page.widget;
}

void FeeComparisonPage::load()
{
    const review::ReviewContext& review = m_pane->reviewContext();
    const qint64 bidder = m_pane->currentBidder();
    const review::ReviewNode node = m_pane->currentNode();
    store::Database& db = m_context.data.project();
    FillOptions options;
    options.numberColumn = 0;
    // On the unmatched sub-page both side grids are refilled and the function returns, so the
    // comparison grid keeps its old rows.
    if (m_pane->pages()->currentIndex() == UnmatchedPage) {
        const review::BoundSql own = review::UnmatchedBidderFeesQuery(m_page, review, bidder, node);
        const review::BoundSql control = review::UnmatchedControlFeesQuery(m_page, review, bidder, node);
        RefillKeepingRow(*m_bidderRows, [&] { FillGrid(*m_bidderRows, db, own.sql, own.params, options); });
        RefillKeepingRow(*m_controlRows,
                         [&] { FillGrid(*m_controlRows, db, control.sql, control.params, options); });
        BlankZeroCells(*m_bidderRows);
        BlankZeroCells(*m_controlRows);
        return;
    }
    // Index 1 of the view filter restricts the comparison to problem rows.
    const bool problems = m_filter->currentIndex() == 1;
    const review::BoundSql query = IsFees(m_page)
                                       ? review::FeeComparisonQuery(review, bidder, node, problems)
                                       : review::OtherItemComparisonQuery(review, bidder, node, problems);
    // isTax is requested only for the comparison grid, where ComparisonRow reads it.
    options.extraField1 = u"isTax"_s;
    RefillKeepingRow(*m_comparison, [&] { FillGrid(*m_comparison, db, query.sql, query.params, options); });
    BlankZeroCells(*m_comparison);
}

template <typename Action> void FeeComparisonPage::act(Action&& action)
{
    // With no current bidder the action is not run at all.
    if (m_pane->currentBidder() <= 0)
        return;
    // The pane refreshes only when the guarded action reports that it ran; a failed action leaves
    // the lists as they are.
    if (RunGuarded(m_context.data.prompter(), std::forward<Action>(action)))
        m_pane->refresh();
}

void FeeComparisonPage::linkSelected()
{
    const qint64 bidderItem = KeyOfRow(*m_bidderRows, m_bidderRows->currentRow());
    const qint64 controlItem = KeyOfRow(*m_controlRows, m_controlRows->currentRow());
    // Both sides need a selected row with a positive key; otherwise the message is shown and
    // nothing is linked.
    if (bidderItem <= 0 || controlItem <= 0) {
        m_context.data.prompter().inform(kChooseBothRows);
        return;
    }
    act([&] {
        review::LinkFeeItem(m_context.data.project(), m_pane->reviewContext(), m_page,
                            m_pane->currentBidder(), bidderItem, controlItem);
    });
}

void FeeComparisonPage::unlinkSelected()
{
    QList<int> selected;
    // The selection holds cells, so one row can appear several times; for example, cells in rows
    // 2, 2 and 4 give the rows 2 and 4.
    for (const QModelIndex& index : m_comparison->selectionModel()->selectedIndexes())
        if (!selected.contains(index.row()))
            selected.append(index.row());
    if (selected.isEmpty())
        selected.append(m_comparison->currentRow());
    QList<review::FeeComparisonRow> rows;
    for (const int index : selected)
        if (const review::FeeComparisonRow row = ComparisonRow(*m_comparison, index); row.controlItem > 0)
            rows.append(row);
    if (rows.isEmpty())
        return;
    act([&] {
        review::UnlinkFeeItems(m_context.data.project(), m_pane->reviewContext(), m_page,
                               m_pane->currentBidder(), rows);
    });
}

void FeeComparisonPage::comparisonChecked(int row, int column, bool checked)
{
    const review::FeeComparisonRow target = ComparisonRow(*m_comparison, row);
    // The tick is saved only on the fees page, only in the isLowBZ column and only on a row with a
    // linked control item.
    if (!IsFees(m_page) || target.controlItem <= 0 || !IsFieldColumn(*m_comparison, column, u"isLowBZ"_s))
        return;
    RunGuarded(m_context.data.prompter(), [&] {
        review::SetFeeMark(m_context.data.project(), m_pane->reviewContext(), m_pane->currentBidder(), target,
                           checked);
    });
    // The grid then shows what was stored (a tax row keeps its mark) and the counts follow.
    QMetaObject::invokeMethod(m_pane, &ReviewPane::refresh, Qt::QueuedConnection);
}

} // namespace bidreview::ui
