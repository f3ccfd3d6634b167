/*
 * Builds the arithmetic correction screen: a ReviewPane whose four pages hold the bill items grid
 * with its view filter, an inner tab widget of three consistency grids, the conclusion grid and
 * the labour adjustment grid. Each grid is stored in m_grids under its CorrectionList. The pane
 * calls load on every reload, and load refills only the grid of the visible page. Typing into XZJE
 * saves a corrected amount, and ticking fjtb on the conclusion grid applies the reject tick; each
 * then queues a pane refresh. opened opens the pane under a wait notice, and redoCorrection runs
 * the stage again with redo set.
 */
#include "review/correction/ArithmeticCorrectionScreen.h"
#include "shell/GuardedAction.h"
#include "shell/NamedButton.h"

#include "core/SysConfig.h"
#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPage.h"
#include "review/correction/CorrectBids.h"
#include "review/correction/CorrectionEdits.h"
#include "review/status/RejectTick.h"
#include "review/status/RejectionCode.h"
#include "shell/WaitNotice.h"
#include "stages/ReviewStages.h"
#include "store/DataModule.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

using review::CorrectionList;

// The stage's rejection code, used for the pane, the stage run and the reject tick, so all three
// address the same stage.
constexpr int kStageCode = review::RejectionCode::ArithmeticCorrection;
constexpr int kDiffExtra = 1; // the marker extra holding isDiff

// The stated amount a page compares; empty where the page draws nothing in red.
QString StatedField(CorrectionList list)
{
    switch (list) {
    case CorrectionList::BillItems:
        return u"HJ"_s;
    case CorrectionList::SingleProjects:
    case CorrectionList::FeeSummary:
        return u"JE"_s;
    case CorrectionList::UnitProjects:
        return u"GCZJ"_s;
    case CorrectionList::Bidders:
    case CorrectionList::LabourAdjustment:
        break;
    }
    // Bidders and LabourAdjustment end here with an empty field, which StyleDifferences takes as
    // "install no styler".
    return {};
}

// The column that takes the grid's spare width: the row's name.
QString NameField(CorrectionList list)
{
    switch (list) {
    case CorrectionList::BillItems:
        return u"XMTZ"_s;
    case CorrectionList::UnitProjects:
        return u"DWGCMC"_s;
    case CorrectionList::Bidders:
        return u"TBR"_s;
    case CorrectionList::SingleProjects:
    case CorrectionList::FeeSummary:
    case CorrectionList::LabourAdjustment:
        break;
    }
    // SingleProjects, FeeSummary and LabourAdjustment share XMMC.
    return u"XMMC"_s;
}

// Maps a list to the row kind SaveCorrectedAmount writes; BillItems and LabourAdjustment both end
// at BillItem.
review::CorrectedRow RowOf(CorrectionList list)
{
    switch (list) {
    case CorrectionList::SingleProjects:
        return review::CorrectedRow::SingleProject;
    case CorrectionList::UnitProjects:
        return review::CorrectedRow::UnitProject;
    case CorrectionList::FeeSummary:
        return review::CorrectedRow::FeeSummary;
    case CorrectionList::Bidders:
        return review::CorrectedRow::Bidder;
    case CorrectionList::BillItems:
    case CorrectionList::LabourAdjustment:
        break;
    }
    return review::CorrectedRow::BillItem;
}

void StyleDifferences(GridView* grid, const QString& statedField)
{
    if (statedField.isEmpty())
        return;
    // Runs per cell and colours only the stated column of a row whose first marker extra is set;
    // for example, a bill item row with isDiff set shows HJ in the error colour while its other
    // cells keep their style.
    grid->setCellStyler([grid, statedField](int row, int column, CellStyle& style) {
        if (IsFieldColumn(*grid, column, statedField) && MarkerFlag(*grid, row, kDiffExtra))
            style.foreground = grid->gridModel()->colors().error;
    });
}

} // namespace

ArithmeticCorrectionScreen::ArithmeticCorrectionScreen(ScreenContext context, QWidget* parent)
    : ReviewScreen(context, u"TfrmSSXXZ"_s, u"算术性修正"_s, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    // The correction stage declares no bid void from its list.
    m_pane = makePane({kStageCode, u"asgSSXXZ_TBR"_s, u"tvSSXXZ"_s, true, false}, this);
    layout->addWidget(m_pane);
    // buildItemsPage and buildConsistencyPage call m_pane->reloadOn, so the pane must exist before
    // these tabs are built; the tab order must match the Page enum that currentList switches on.
    QTabWidget* pages = m_pane->pages();
    pages->addTab(buildItemsPage(), u"算术修正"_s);
    pages->addTab(buildConsistencyPage(), u"报价一致性"_s);
    pages->addTab(buildGridPage(CorrectionList::Bidders, u"asgSSXXZ_JL"_s), u"修正结论"_s);
    pages->addTab(buildGridPage(CorrectionList::LabourAdjustment, u"asgSSXXZ_RGFJC"_s), u"人工费价差"_s);
    // The screen starts on the consistency page.
    pages->setCurrentIndex(ConsistencyPage);
    m_redo = NamedButton(u"重新修正数据"_s, u"btnRedo"_s, pages);
    pages->setCornerWidget(m_redo, Qt::TopRightCorner);
    connect(m_redo, &QPushButton::clicked, this, &ArithmeticCorrectionScreen::redoCorrection);
    m_pane->bidderGrid()->setStretchField(u"TBR"_s);
    // The conclusion grid exists only once its page is built above, so this connection must come
    // after that page is added.
    connect(grid(CorrectionList::Bidders), &GridView::cellChecked, this,
            &ArithmeticCorrectionScreen::conclusionChecked);

    // Each pane reload calls load, which fills only the grid of the page now shown.
    m_pane->setLoader([this] { load(); });
    loadLayouts();
}

GridView* ArithmeticCorrectionScreen::addGrid(CorrectionList list, const QString& gridName, QWidget* parent)
{
    GridView* grid = MakeListGrid(gridName, parent);
    // Each list has its own slot, which grid() and load read back by the same index.
    m_grids[size_t(list)] = grid;
    grid->setStretchField(NameField(list));
    StyleDifferences(grid, StatedField(list));
    connect(grid, &GridView::layoutEdited, this, &ArithmeticCorrectionScreen::load);
    // The list is captured so that amountEdited knows which grid the edit came from and which row
    // kind to save.
    connect(grid, &GridView::cellEdited, this,
            [this, list](int row, int column) { amountEdited(list, row, column); });
    return grid;
}

QWidget* ArithmeticCorrectionScreen::buildItemsPage()
{
    ReviewPage parts = MakeReviewPage(this);
    // Index 1 of this filter selects problem rows only; load reads it as a flag.
    m_filter = AddViewFilter(*parts.controls, parts.widget, {u"显示全部清单"_s, u"显示问题清单"_s});
    parts.controls->addStretch(1);
    m_pane->reloadOn(m_filter);
    parts.body->addWidget(addGrid(CorrectionList::BillItems, u"asgSSXXZ_FBFX"_s, parts.widget), 1);
    return parts.widget;
}

QWidget* ArithmeticCorrectionScreen::buildConsistencyPage()
{
    m_consistency = new QTabWidget(this);
    m_consistency->setObjectName(u"pcConsistency"_s);
    // The tab order must match the ConsistencyTab enum, because currentList maps the inner index
    // back to a list.
    m_consistency->addTab(buildGridPage(CorrectionList::SingleProjects, u"asgSSXXZ_GCXM"_s),
                          u"工程项目造价汇总"_s);
    m_consistency->addTab(buildGridPage(CorrectionList::UnitProjects, u"asgSSXXZ_DWGC"_s),
                          u"单项工程费汇总"_s);
    m_consistency->addTab(buildGridPage(CorrectionList::FeeSummary, u"asgSSXXZ_DWGCF"_s),
                          u"单位工程费汇总"_s);
    // Switching the inner tab reloads as well, so the newly shown grid is filled.
    m_pane->reloadOn(m_consistency);
    return m_consistency;
}

QWidget* ArithmeticCorrectionScreen::buildGridPage(CorrectionList list, const QString& gridName)
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(addGrid(list, gridName, page), 1);
    return page;
}

// Opening corrects the bidders not yet corrected: under the wait notice, and the progress between
// bidders lets the user stop between two of them.
void ArithmeticCorrectionScreen::opened()
{
    // The notice is a local object, so it lives until m_pane->open() returns.
    WaitNotice notice(this);
    notice.showNow();
    m_pane->open();
}

void ArithmeticCorrectionScreen::redoCorrection()
{
    // Without a project there is nothing to correct, and the function returns before any notice
    // appears.
    if (!context().data.hasProject())
        return;
    store::DataModule& data = context().data;
    RunGuarded(data.prompter(), [this, &data] {
        // Here the notice covers only the stage run inside the guarded action.
        WaitNotice notice(this);
        notice.showNow();
        stages::StageRunOptions options{review::CorrectionSettingsOf(context().settings), &data.prompter()};
        // The options are the same as for a plain stage run except that redo is set.
        options.redo = true;
        stages::RunScreenStage(data.project(), m_pane->reviewContext(), kStageCode, options);
    });
    // The refresh sits outside the guarded action, so it runs even when the stage run failed.
    m_pane->refresh();
}

CorrectionList ArithmeticCorrectionScreen::currentList() const
{
    // The outer page decides first; only the consistency page, or any unexpected index, reaches
    // the inner tab. For example, outer page 1 with inner tab 2 gives FeeSummary.
    switch (m_pane->pages()->currentIndex()) {
    case ItemsPage:
        return CorrectionList::BillItems;
    case ConclusionPage:
        return CorrectionList::Bidders;
    case LabourPage:
        return CorrectionList::LabourAdjustment;
    default:
        break;
    }
    switch (m_consistency->currentIndex()) {
    case UnitProjectsTab:
        return CorrectionList::UnitProjects;
    case FeeSummaryTab:
        return CorrectionList::FeeSummary;
    default:
        return CorrectionList::SingleProjects;
    }
}

void ArithmeticCorrectionScreen::load()
{
    const CorrectionList list = currentList();
    GridView& grid = *m_grids[size_t(list)];
    const review::BoundSql query =
        review::CorrectionListQuery({list, m_pane->currentBidder(), m_pane->currentNode(),
                                     m_filter->currentIndex() == 1, m_pane->reviewContext().method});
    FillOptions options;
    options.numberColumn = 0;
    // The query's isDiff becomes marker extra 1, which the styler reads through kDiffExtra.
    options.extraField1 = u"isDiff"_s;
    RefillKeepingRow(grid,
                     [&] { FillGrid(grid, context().data.project(), query.sql, query.params, options); });
}

void ArithmeticCorrectionScreen::amountEdited(CorrectionList list, int row, int column)
{
    GridView& grid = *m_grids[size_t(list)];
    const qint64 key = KeyOfRow(grid, row);
    // Only the XZJE column of a row with a positive key is saved; edits in any other cell are
    // ignored.
    if (key <= 0 || !IsFieldColumn(grid, column, u"XZJE"_s))
        return;
    // The typed text is read before saving, because the refill afterwards replaces the cell with
    // the stored value.
    const QString typed = grid.gridModel()->text(row, column);
    // A bad entry is refused with the calculator's message; the refill shows the stored value again.
    RunGuarded(context().data.prompter(),
               [&] { review::SaveCorrectedAmount(context().data.project(), RowOf(list), key, typed); });
    // The bidder list shows the corrected totals too.
    QMetaObject::invokeMethod(m_pane, &ReviewPane::refresh, Qt::QueuedConnection);
}

void ArithmeticCorrectionScreen::conclusionChecked(int row, int column, bool checked)
{
    GridView& grid = *m_grids[size_t(CorrectionList::Bidders)];
    const qint64 bidder = KeyOfRow(grid, row);
    // Only the fjtb column of a row with a positive bidder key applies a tick.
    if (bidder <= 0 || !IsFieldColumn(grid, column, u"fjtb"_s))
        return;
    RunGuarded(context().data.prompter(),
               [&] { review::ApplyRejectTick(context().data.project(), kStageCode, bidder, checked); });
    // The queued refresh shows the stored tick and the bidder list's new state, whether or not the
    // save succeeded.
    QMetaObject::invokeMethod(m_pane, &ReviewPane::refresh, Qt::QueuedConnection);
}

} // namespace bidreview::ui
