/*
 * Builds the price deviation screen: one bidder grid beside a panel holding the coefficient field
 * and the calculate button. opened builds the review context, shows the stored coefficient and
 * runs the stage. load then fills the grid from DeviationGridQuery for the evaluation method and
 * blanks zero cells. Editing QTPCJE saves the typed text and queues a reload. Leaving the
 * coefficient field saves the coefficient, and calculate computes the risk deposit and reloads on
 * success. The setfb button declares a bid void using the review context that opened stored.
 */
#include "review/deviation/PriceDeviationScreen.h"
#include "review/CurrentReviewContext.h"
#include "review/DeclareVoid.h"
#include "shell/GuardedAction.h"
#include "shell/NamedButton.h"

#include "core/NumberText.h"
#include "core/SysConfig.h"
#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "review/ReviewGrids.h"
#include "review/deviation/DeviationEdits.h"
#include "review/deviation/DeviationLists.h"
#include "review/deviation/DeviationPercent.h"
#include "review/status/RejectionCode.h"
#include "stages/ReviewStages.h"
#include "store/DataModule.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// The rejection code passed to the stage run and to the declare-void step.
constexpr int kStageCode = review::RejectionCode::PriceDeviation;

// A bidder whose deviation exceeds the limit is drawn in the error colour, the whole row.
void StyleDeviationRows(GridView* grid)
{
    grid->setCellStyler([grid](int row, int, CellStyle& style) {
        // The column is looked up on every call, so the styler follows BFB if the layout moves it.
        const int column = ColumnOfField(*grid, u"BFB"_s);
        if (column < 0 || !grid->gridModel()->rowInfo(row).isData())
            return;
        if (review::IsDeviationBeyondLimit(grid->gridModel()->text(row, column).toDouble()))
            style.foreground = grid->gridModel()->colors().error;
    });
}

} // namespace

PriceDeviationScreen::PriceDeviationScreen(ScreenContext context, QWidget* parent)
    : ReviewScreen(context, u"TfrmBJPC"_s, u"报价偏差评审"_s, parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_grid = new GridView(u"asgBJPC"_s, this);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setStretchField(u"TBR"_s);
    StyleDeviationRows(m_grid);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buildCoefficientPanel());
    connect(m_grid, &GridView::cellEdited, this, &PriceDeviationScreen::cellEdited);
    // "设为废标" asks questions and reloads the list: it runs once the grid is done with the click.
    connect(m_grid, &GridView::buttonClicked, this, &PriceDeviationScreen::buttonClicked,
            Qt::QueuedConnection);
    connect(m_grid, &GridView::layoutEdited, this, &PriceDeviationScreen::load);
    loadLayouts();
}

QWidget* PriceDeviationScreen::buildCoefficientPanel()
{
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(8, 0, 0, 0);
    column->addWidget(new QLabel(u"输入保证金计算系数:"_s, panel));
    auto* row = new QHBoxLayout;
    m_coefficient = new QLineEdit(panel);
    m_coefficient->setObjectName(u"edtBZJXS"_s);
    m_coefficient->setFixedWidth(90);
    m_coefficient->setAlignment(Qt::AlignRight);
    row->addWidget(m_coefficient);
    m_calculate = NamedButton(u"计算"_s, u"btnCalc"_s, panel);
    row->addWidget(m_calculate);
    column->addLayout(row);
    column->addStretch(1);
    // The coefficient is saved when editing ends; saving alone does not reload the grid.
    connect(m_coefficient, &QLineEdit::editingFinished, this, &PriceDeviationScreen::coefficientEdited);
    connect(m_calculate, &QPushButton::clicked, this, &PriceDeviationScreen::calculate);
    return panel;
}

void PriceDeviationScreen::opened()
{
    store::DataModule& data = context().data;
    // Without a project, opened leaves the grid as it is.
    if (!data.hasProject())
        return;
    RunGuarded(data.prompter(), [&] {
        // m_review is set only here, and declareVoid reads it later.
        m_review = CurrentReviewContext(data, context().settings);
        m_coefficient->setText(core::FloatText(data.parameters().bidBondCoefficient));
        stages::RunScreenStage(data.project(), m_review, kStageCode);
    });
    // The grid is loaded after the guarded action, even when that action failed.
    load();
}

void PriceDeviationScreen::load()
{
    store::DataModule& data = context().data;
    if (!data.hasProject())
        return;
    // The current row is remembered so the selection can be restored after the refill; with the
    // row at 5 and only 3 data rows after refill, no row is selected.
    const int row = m_grid->currentRow();
    RunGuarded(data.prompter(), [&] {
        const review::BoundSql query = review::DeviationGridQuery(data.parameters().evaluationMethod);
        FillOptions options;
        options.numberColumn = 0;
        FillGrid(*m_grid, data.project(), query.sql, query.params, options);
    });
    // Zero cells are blanked after every fill, because the fill writes the values the query
    // returns.
    BlankZeroCells(*m_grid);
    if (row >= 0 && row < m_grid->gridModel()->dataRowCount())
        m_grid->selectGridRow(row);
}

void PriceDeviationScreen::reloadLater()
{
    // Queued, so the reload runs after the signal that asked for it has returned.
    QMetaObject::invokeMethod(this, &PriceDeviationScreen::load, Qt::QueuedConnection);
}

void PriceDeviationScreen::cellEdited(int row, int column)
{
    const qint64 bidder = KeyOfRow(*m_grid, row);
    // Only the QTPCJE column of a row with a positive bidder key is saved.
    if (bidder <= 0 || !IsFieldColumn(*m_grid, column, u"QTPCJE"_s))
        return;
    const QString typed = m_grid->gridModel()->text(row, column);
    // A bad entry is refused with the calculator's message; the refill shows the stored value again.
    RunGuarded(context().data.prompter(),
               [&] { review::SaveOtherDeviation(context().data.project(), bidder, typed); });
    // The reload runs whether or not the save succeeded, so a refused entry is replaced by the
    // stored value.
    reloadLater();
}

void PriceDeviationScreen::coefficientEdited()
{
    if (!context().data.hasProject())
        return;
    RunGuarded(context().data.prompter(), [this] {
        review::SaveBondCoefficient(context().data.project(), context().data.parameters(),
                                    m_coefficient->text());
    });
}

void PriceDeviationScreen::calculate()
{
    store::DataModule& data = context().data;
    if (!data.hasProject())
        return;
    // The calculation uses the text in the field, even if it was not saved, and reloads only when
    // the guarded action reports that it ran.
    if (RunGuarded(data.prompter(), [&] {
            review::CalculateRiskDeposit(data.project(), data.parameters(),
                                         data.parameters().evaluationMethod, m_coefficient->text());
        }))
        load();
}

void PriceDeviationScreen::buttonClicked(int row, int column)
{
    const qint64 bidder = KeyOfRow(*m_grid, row);
    // Only the setfb button on a row with a positive bidder key declares a bid void.
    if (bidder > 0 && IsFieldColumn(*m_grid, column, u"setfb"_s))
        declareVoid(bidder);
}

void PriceDeviationScreen::declareVoid(qint64 bidder)
{
    // The grid reloads only when DeclareVoidOnScreen reports true.
    if (DeclareVoidOnScreen(this, context(), m_review, kStageCode, bidder))
        load();
}

} // namespace bidreview::ui
