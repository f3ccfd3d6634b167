/*
 * Builds the non-competitive fee review from a ReviewPane with three tabs: a structure grid, a
 * grouped shortfall list and grouped fee sums. load first marks the current bidder's shortfalls,
 * by rate on the structure tab and by amount on the others, then fills the current tab. The
 * structure grid's DYXM button opens the match dialog for the row's control item, passing the
 * division kept in the row sign. The sums tab holds a FeeComparisonChoice. A choice is stored
 * through ChangeFeeComparison and copied into the data module's parameters, and a failed store
 * puts the stored pair back on the buttons.
 */
#include "review/noncompetitive/NonCompetitiveFeeScreen.h"
#include "shell/GuardedAction.h"

#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "matching/RateMeasureMatchDialog.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPage.h"
#include "review/noncompetitive/FeeComparisonChoice.h"
#include "review/noncompetitive/FeeComparisonSettings.h"
#include "review/noncompetitive/NonCompetitiveFeeText.h"
#include "review/noncompetitive/NonCompetitiveLists.h"
#include "review/noncompetitive/ShortfallMarks.h"
#include "review/noncompetitive/SummedFeeComparison.h"
#include "review/status/RejectionCode.h"
#include "store/DataModule.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

constexpr int kStageCode = review::RejectionCode::NonCompetitiveFees;
// Flag 2 pairs with extraField2, which loadStructure sets to T.islowbz.
constexpr int kShortfallExtra = 2; // extra 1 holds the control item's division

// Rows whose shortfall column is ticked are drawn in the error colour.
void StyleTickedRows(GridView* grid, const QString& field)
{
    // The column is looked up at draw time, so the styling follows the field wherever the layout
    // puts it and does nothing when the field is absent.
    grid->setCellStyler([grid, field](int row, int, CellStyle& style) {
        const int column = ColumnOfField(*grid, field);
        if (column >= 0 && grid->gridModel()->rowInfo(row).isData() &&
            grid->gridModel()->isChecked(row, column))
            style.foreground = grid->gridModel()->colors().error;
    });
}

} // namespace

NonCompetitiveFeeScreen::NonCompetitiveFeeScreen(ScreenContext context, QWidget* parent)
    : ReviewScreen(context, u"TfrmBKJZFPS"_s, u"措施不可竞争费评审"_s, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_pane = makePane({kStageCode, u"asgBKJZFPS_TBR"_s, u"tvBKJZFPS"_s, true}, this);
    layout->addWidget(m_pane);
    m_pane->bidderGrid()->setStretchField(u"bkjzf_bz"_s);
    // The tabs are added in Page order (structure 0, shortfalls 1, sums 2) because load casts the
    // tab index to Page.
    m_pane->pages()->addTab(buildStructurePage(), u"按工程结构比较"_s);
    m_pane->pages()->addTab(buildListPage(ShortfallPage, u"asgBKJZFPS_Error"_s), u"出错项目"_s);
    m_pane->pages()->addTab(buildListPage(SummedPage, u"asgBKJZFPS_Sum"_s), u"按主要项目金额比较"_s);
    m_pane->setLoader([this] { load(); });
    loadLayouts();
}

QWidget* NonCompetitiveFeeScreen::buildStructurePage()
{
    ReviewPage parts = MakeReviewPage(this);
    GridView* grid = MakeListGrid(u"asgBKJZFPS_FLCS"_s, parts.widget);
    grid->setStretchField(u"Y.XMMC"_s);
    // Colour comes from the row marker rather than a visible column, so it works whatever columns
    // the layout shows.
    grid->setCellStyler([grid](int row, int, CellStyle& style) {
        if (MarkerFlag(*grid, row, kShortfallExtra))
            style.foreground = grid->gridModel()->colors().error;
    });
    parts.body->addWidget(grid, 1);
    // Queued so the dialog opens after the grid has finished handling the click.
    connect(grid, &GridView::buttonClicked, this, &NonCompetitiveFeeScreen::gridButton, Qt::QueuedConnection);
    connect(grid, &GridView::layoutEdited, this, &NonCompetitiveFeeScreen::load);
    m_grids[StructurePage] = grid;
    return parts.widget;
}

QWidget* NonCompetitiveFeeScreen::buildListPage(Page page, const QString& gridName)
{
    ReviewPage parts = MakeReviewPage(this);
    // Only the sums page creates m_choice; showConfiguredChoice dereferences it, so this page must
    // exist before opened runs.
    if (page == SummedPage) {
        m_choice = new FeeComparisonChoice(parts.widget);
        parts.controls->addWidget(m_choice);
        parts.controls->addStretch(1);
        connect(m_choice, &FeeComparisonChoice::chosen, this, &NonCompetitiveFeeScreen::changeComparison);
    }
    GridView* grid = MakeListGrid(gridName, parts.widget);
    grid->setMarkerKindColors(true);
    grid->setStretchField(page == SummedPage ? u"TXMMC"_s : u"XMMC"_s);
    // Only the sums grid colours rows from its islowbz tick column.
    if (page == SummedPage)
        StyleTickedRows(grid, u"islowbz"_s);
    parts.body->addWidget(grid, 1);
    connect(grid, &GridView::layoutEdited, this, &NonCompetitiveFeeScreen::load);
    m_grids[page] = grid;
    return parts.widget;
}

void NonCompetitiveFeeScreen::opened()
{
    // The stored comparison is shown before the pane opens, without emitting chosen.
    showConfiguredChoice();
    m_pane->open();
}

void NonCompetitiveFeeScreen::showConfiguredChoice()
{
    const core::EvaluationParameters& params = context().data.parameters();
    m_choice->setChoice(int(review::ConfiguredCompareType(params)),
                        int(review::ConfiguredCompareScope(params)));
}

void NonCompetitiveFeeScreen::load()
{
    const auto page = Page(m_pane->pages()->currentIndex());
    const qint64 bidder = m_pane->currentBidder();
    // Without a bidder, nothing is marked, but the page is still filled.
    if (bidder > 0)
        review::MarkFeeShortfalls(context().data.project(), m_pane->reviewContext(), bidder,
                                  page == StructurePage ? review::ShortfallCriterion::Rate
                                                        : review::ShortfallCriterion::Amount);
    // Filling comes after marking so the grids read the shortfall flags just written.
    if (page == StructurePage)
        loadStructure();
    else if (page == ShortfallPage)
        loadShortfalls();
    else
        loadSums();
}

void NonCompetitiveFeeScreen::loadStructure()
{
    GridView& grid = *m_grids[StructurePage];
    const review::BoundSql query =
        review::StructureFeeQuery(m_pane->reviewContext(), m_pane->currentBidder(), m_pane->currentNode());
    FillOptions options;
    options.numberColumn = 0;
    // extraField1 carries the division that chooseItem reads back from the row sign.
    options.extraField1 = u"Y.FBID"_s;
    options.extraField2 = u"T.islowbz"_s;
    RefillKeepingRow(grid,
                     [&] { FillGrid(grid, context().data.project(), query.sql, query.params, options); });
}

void NonCompetitiveFeeScreen::loadShortfalls()
{
    GridView& grid = *m_grids[ShortfallPage];
    const review::BoundSql query =
        review::FeeShortfallQuery(m_pane->reviewContext(), m_pane->currentBidder());
    // Rows are grouped by bidder and, within a bidder, by path.
    GroupedFillOptions options;
    options.groupKeyField = u"TBRID"_s;
    options.groupCaptionField = u"TBR"_s;
    options.subgroupKeyField = u"PathKey"_s;
    options.subgroupCaptionField = u"FBPath"_s;
    FillGroupedGrid(grid, context().data.project(), query.sql, query.params, options);
}

void NonCompetitiveFeeScreen::loadSums()
{
    GridView& grid = *m_grids[SummedPage];
    const review::ReviewContext& review = m_pane->reviewContext();
    // The scope is read from the review context's parameters, which changeComparison updates.
    const review::FeeCompareScope scope = review::ConfiguredCompareScope(review.parameters);
    const review::BoundSql query = review::SummedFeeComparisonQuery(
        review, m_pane->currentBidder(), scope, review.parameters.nonCompetitiveFeeTotalDecimals);
    GroupedFillOptions options;
    options.groupKeyField = u"TBRID"_s;
    options.groupCaptionField = u"TBR"_s;
    // A whole-project comparison has no subgroup level, so rows group only by bidder.
    if (scope != review::FeeCompareScope::WholeProject) {
        options.subgroupKeyField = u"GroupID"_s;
        options.subgroupCaptionField = u"GroupName"_s;
    }
    FillGroupedGrid(grid, context().data.project(), query.sql, query.params, options);
}

void NonCompetitiveFeeScreen::gridButton(int row, int column)
{
    // Buttons in any other column are ignored.
    if (IsFieldColumn(*m_grids[StructurePage], column, u"DYXM"_s))
        chooseItem(row);
}

void NonCompetitiveFeeScreen::chooseItem(int row)
{
    GridView& grid = *m_grids[StructurePage];
    const qint64 controlItem = KeyOfRow(grid, row);
    const qint64 bidder = m_pane->currentBidder();
    if (controlItem <= 0 || bidder <= 0)
        return;
    // A row without a sign passes division 0.
    const RowMarker* sign = grid.gridModel()->rowSign(row);
    const qint64 division = sign ? sign->extra1.toLongLong() : 0;
    // The pane reloads only when the dialog reports that a choice was written.
    if (MatchRateMeasureDialog(this, context().data, bidder, division, controlItem))
        m_pane->reload();
}

void NonCompetitiveFeeScreen::changeComparison(int type, int scope)
{
    store::DataModule& data = context().data;
    // ChangeFeeComparison updates the review context's parameters; copying them into the data
    // module keeps showConfiguredChoice, which reads the data module, in step with loadSums, which
    // reads the context.
    const bool changed = RunGuarded(data.prompter(), [&] {
        review::ChangeFeeComparison(data.project(), m_pane->reviewContext(), type, scope);
        data.parameters().nonCompetitiveFeeCompareType =
            m_pane->reviewContext().parameters.nonCompetitiveFeeCompareType;
        data.parameters().nonCompetitiveFeeCompareScope =
            m_pane->reviewContext().parameters.nonCompetitiveFeeCompareScope;
    });
    // On failure the buttons go back to the stored pair, so they do not show a comparison that was
    // not saved.
    if (!changed) {
        showConfiguredChoice();
        return;
    }
    m_pane->refresh();
}

} // namespace bidreview::ui
