/*
 * Builds the pane as a vertical splitter: the bidder tab sits on top, and below it a horizontal
 * splitter holds the structure tree and the page tabs. A change of bidder row, tree node, page, or
 * any watched sub-page or view filter leads to reload, which calls the loader the screen supplied.
 * open reads the review context, runs the stage count, fills the bidder list and builds the tree
 * if it has no items yet, then loads the lists. While the list or tree is refilled, m_quiet keeps
 * their selection signals from loading anything. Reject ticks and void buttons write to the
 * project, and any refill of the list is queued until the grid has finished with the click.
 */
#include "review/ReviewPane.h"

#include "review/CurrentReviewContext.h"
#include "review/DeclareVoid.h"
#include "shell/GuardedAction.h"
#include "shell/WaitCursor.h"

#include "grid/GridModel.h"
#include "grid/GridSelect.h"
#include "grid/GridView.h"
#include "grid/ScreenLayouts.h"
#include "matching/StructureTree.h"
#include "review/ReviewGrids.h"
#include "review/status/RejectTick.h"
#include "stages/ReviewStages.h"
#include "status/ReviewBidders.h"
#include "store/DataModule.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// Bidders the list shows without scrolling; a longer list scrolls.
constexpr int kBiddersInSight = 8;

// Shown only when the guarded store ran yet reported that nothing was stored.
const QString kRejectTickNotStored = u"废标标记未能保存，投标人列表已按保存的状态重新显示。"_s;

// Sets the flag for as long as the scope lasts.
auto Quietly(bool& flag)
{
    // The guard captures the flag by reference and clears it when destroyed, so the caller must
    // hold it in a named variable for the whole scope; a discarded guard clears the flag at once.
    flag = true;
    return qScopeGuard([&flag] { flag = false; });
}

} // namespace

// The stretch factors 0 and 1 send extra space to the lower part and the pages rather than the
// bidder area and the tree; setSizes only gives start proportions, which the splitter scales to
// its real size.
ReviewPane::ReviewPane(ScreenContext context, ReviewPaneSetup setup, QWidget* parent)
    : QWidget(parent), m_context(context), m_setup(std::move(setup))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* vertical = new QSplitter(Qt::Vertical, this);
    m_vertical = vertical;
    // Neither part can be dragged down to nothing.
    vertical->setChildrenCollapsible(false);
    layout->addWidget(vertical);
    vertical->addWidget(buildBidderTab());

    auto* horizontal = new QSplitter(Qt::Horizontal, vertical);
    horizontal->setChildrenCollapsible(false);
    buildTree(horizontal);
    m_pages = new QTabWidget(horizontal);
    m_pages->setObjectName(u"pcPages"_s);
    horizontal->setStretchFactor(0, 0);
    horizontal->setStretchFactor(1, 1);
    horizontal->setSizes({200, 900});
    vertical->addWidget(horizontal);
    vertical->setStretchFactor(0, 0);
    vertical->setStretchFactor(1, 1);
    vertical->setSizes({170, 500});
    // From the first drag on, fitBidderArea leaves the heights to the user.
    connect(vertical, &QSplitter::splitterMoved, this, [this] { m_bidderAreaMoved = true; });

    connect(m_pages, &QTabWidget::currentChanged, this, [this] { reload(); });
}

QWidget* ReviewPane::buildBidderTab()
{
    auto* tabs = new QTabWidget(this);
    m_bidderTabs = tabs;
    tabs->setObjectName(u"pcTBR"_s);
    m_bidders = new GridView(m_setup.bidderGridName, tabs);
    m_bidders->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_bidders->setStretchField(u"TBR"_s);
    tabs->addTab(m_bidders, u"投标人"_s);

    connect(m_bidders->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // A move within the same row (another column) loads nothing, and neither does a
                // selection made while the list is refilled.
                if (!m_quiet && current.row() != previous.row())
                    reload();
            });
    // The tick is handled directly, and bidderChecked queues any refill it needs itself.
    connect(m_bidders, &GridView::cellChecked, this, &ReviewPane::bidderChecked);
    // "设为废标" asks questions and reloads the list: it runs once the grid is done with the click.
    connect(m_bidders, &GridView::buttonClicked, this, &ReviewPane::bidderButton, Qt::QueuedConnection);
    // A layout edit refills the list; the lists reload only if that changes the current bidder.
    connect(m_bidders, &GridView::layoutEdited, this, &ReviewPane::reloadBiddersAndLists);
    return tabs;
}

void ReviewPane::buildTree(QWidget* parent)
{
    m_tree = new QTreeWidget(parent);
    m_tree->setObjectName(m_setup.treeName);
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumWidth(140);
    SetSelectedNodeColor(*m_tree, m_context.settings);
    // buildTree holds m_quiet, so the tree's own fill and its first-leaf selection load nothing.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_quiet)
            reload();
    });
}

// Each call adds another connection, so watching the same widget twice loads twice per change.
void ReviewPane::reloadOn(QTabWidget* subPages)
{
    connect(subPages, &QTabWidget::currentChanged, this, [this] { reload(); });
}

void ReviewPane::reloadOn(QComboBox* viewFilter)
{
    connect(viewFilter, &QComboBox::currentIndexChanged, this, [this] { reload(); });
}

void ReviewPane::open()
{
    // Without a project nothing is read and no loader runs.
    if (!m_context.data.hasProject())
        return;
    {
        // The wait cursor ends with this block, so it covers the context, the counts, the bidder
        // list and the tree, but not the lists loaded by reload below.
        const WaitCursor wait;
        RunGuarded(m_context.data.prompter(),
                   [this] { m_review = CurrentReviewContext(m_context.data, m_context.settings); });
        // The count runs before the list is filled so the list shows the counts just made.
        count();
        reloadBidders();
        // Opened again (another page of the screen shown): the node chosen stays.
        if (m_tree->topLevelItemCount() == 0)
            buildTree();
    }
    reload();
}

void ReviewPane::buildTree()
{
    // The lists load once, in open, after the tree is ready.
    const auto quiet = Quietly(m_quiet);
    RunGuarded(m_context.data.prompter(), [this] {
        BuildStructureTree(*m_tree, m_context.data, m_context.data.controlPriceId(), m_setup.withDivisions);
    });
    SelectFirstLeaf(*m_tree);
}

// The stage is chosen by stageCode and runs over the whole project with the correction settings
// and the prompter.
void ReviewPane::count()
{
    store::DataModule& data = m_context.data;
    RunGuarded(data.prompter(), [this, &data] {
        const stages::StageRunOptions options{review::CorrectionSettingsOf(m_context.settings),
                                              &data.prompter()};
        stages::RunScreenStage(data.project(), m_review, m_setup.stageCode, options);
    });
}

void ReviewPane::refresh()
{
    // reloadBidders keeps the row without firing a load, so the lists load exactly once here.
    reloadBidders();
    reload();
}

void ReviewPane::reload()
{
    if (m_loader && m_context.data.hasProject())
        RunGuarded(m_context.data.prompter(), [this] { m_loader(); });
}

void ReviewPane::reloadBidders()
{
    // Cleared first, so a tick arriving during this fill can queue a new refill; a refill already
    // queued still runs.
    m_bidderReloadPending = false;
    if (!m_context.data.hasProject())
        return;
    const qint64 bidder = currentBidder();
    {
        const auto quiet = Quietly(m_quiet);
        RunGuarded(m_context.data.prompter(),
                   [this] { LoadReviewBidders(*m_bidders, m_context.data, m_setup.stageCode); });
        hideVoidAction();
        // The bidder stays selected when it is still listed, wherever its row went.
        const int rows = m_bidders->gridModel()->dataRowCount();
        // Example: bidder 17 was current and is gone, and the new fill of 5 rows has no current
        // row, so row 0 is selected. No load follows, because m_quiet is still held;
        // reloadBiddersAndLists compares bidders afterwards.
        if (!(bidder > 0 && SelectRowByKey(*m_bidders, QString::number(bidder))) && rows > 0 &&
            m_bidders->currentRow() < 0)
            m_bidders->selectGridRow(0);
    }
    // Fitted after each fill, because the number of rows may have changed.
    fitBidderArea();
    // Emitted after the quiet guard has gone.
    Q_EMIT biddersReloaded();
}

void ReviewPane::reloadBiddersAndLists()
{
    const qint64 bidder = currentBidder();
    reloadBidders();
    // Example: bidder 17 is still listed, so no reload; 17 is gone and row 0 now holds bidder 23,
    // so the lists reload for 23.
    if (currentBidder() != bidder)
        reload();
}

// A stage without a void action shows no "设为废标", even where an older layout file lists it.
void ReviewPane::hideVoidAction()
{
    // Columns are only ever hidden here, never shown again.
    if (m_setup.voidAction)
        return;
    // The column is looked up by field on each pass, because the layout file may place it
    // anywhere.
    for (int c = 0; c < m_bidders->gridModel()->columnCount(); ++c)
        if (IsFieldColumn(*m_bidders, c, u"setfb"_s))
            m_bidders->setColumnHidden(c, true);
}

// The bidder list as high as its rows (up to kBiddersInSight), the rest for the lists below.
void ReviewPane::fitBidderArea()
{
    if (m_bidderAreaMoved || IsUserSized(*m_vertical))
        return;
    // An empty list still gets one row's height; 20 bidders get 8 rows and a scroll bar.
    const int rows = std::clamp(m_bidders->gridModel()->rowCount(), 1, kBiddersInSight);
    // What is not rows: the tab bar, the header, frames and a scroll bar, measured once laid out.
    const QScrollBar* across = m_bidders->horizontalScrollBar();
    // Once laid out, the space that is not rows is the tab widget's height minus the viewport's.
    // Before that it is added up from its parts, plus a fixed 6.
    const int chrome = m_bidders->viewport()->height() > 0
                           ? m_bidderTabs->height() - m_bidders->viewport()->height()
                           : m_bidderTabs->tabBar()->sizeHint().height() +
                                 m_bidders->horizontalHeader()->sizeHint().height() +
                                 2 * m_bidders->frameWidth() +
                                 (across->maximum() > 0 ? across->sizeHint().height() : 0) + 6;
    // Example: a chrome of 60 and 3 rows of 24 give 132.
    const int wanted = chrome + rows * m_bidders->verticalHeader()->defaultSectionSize();
    // 700 is assumed before the splitter has a height. If the lower part's minimum of 120 pushes
    // the sum past the total, the splitter scales both parts down in proportion.
    const int total = m_vertical->height() > 0 ? m_vertical->height() - m_vertical->handleWidth() : 700;
    m_vertical->setSizes({wanted, std::max(total - wanted, 120)});
}

qint64 ReviewPane::currentBidder() const
{
    return KeyOfRow(*m_bidders, m_bidders->currentRow());
}

review::ReviewNode ReviewPane::currentNode() const
{
    const QTreeWidgetItem* item = m_tree->currentItem();
    // No current node yields a default-constructed node.
    if (!item)
        return {};
    return {review::NodeLevel(StructureNodeLevelOf(*item)), StructureNodeKey(*item)};
}

void ReviewPane::bidderChecked(int row, int column, bool checked)
{
    const qint64 bidder = KeyOfRow(*m_bidders, row);
    if (bidder <= 0 || !IsFieldColumn(*m_bidders, column, u"fjtb"_s))
        return;
    core::Prompter& prompter = m_context.data.prompter();
    bool stored = false;
    // stored becomes true only when ApplyRejectTick returns true; ran is false when the guarded
    // call itself failed.
    const bool ran = RunGuarded(prompter, [&] {
        stored = review::ApplyRejectTick(m_context.data.project(), m_setup.stageCode, bidder, checked);
    });
    // The grid already shows the tick, so nothing is refilled.
    if (stored)
        return;
    // The list must not show a rejection the project does not hold (nor miss one it does).
    if (ran)
        prompter.error(kRejectTickNotStored);
    // The list is refilled from what the project actually holds.
    scheduleBidderReload();
}

void ReviewPane::scheduleBidderReload()
{
    // The tick arrives while the grid is still changing the cell: the list is refilled after that.
    if (m_bidderReloadPending)
        return;
    m_bidderReloadPending = true;
    QMetaObject::invokeMethod(this, &ReviewPane::reloadBiddersAndLists, Qt::QueuedConnection);
}

void ReviewPane::bidderButton(int row, int column)
{
    const qint64 bidder = KeyOfRow(*m_bidders, row);
    // Ignored when the stage has no void action, even if a layout still shows the column.
    if (m_setup.voidAction && bidder > 0 && IsFieldColumn(*m_bidders, column, u"setfb"_s))
        declareVoid(bidder);
}

void ReviewPane::declareVoid(qint64 bidder)
{
    // The pane refreshes only when DeclareVoidOnScreen returns true.
    if (DeclareVoidOnScreen(this, m_context, m_review, m_setup.stageCode, bidder))
        refresh();
}

} // namespace bidreview::ui
