/*
 * Lets the committee set the benchmark parameters, run the window check and the part-score and
 * benchmark computations, and edit each bidder's benchmark cells in a grid. Opening loads the
 * stored parameters into the fields, computes the scores to fill A, B and the benchmark, then
 * fills the grid. m_shown keeps the text each field last showed, and changedParameters compares
 * against it, so only fields the user altered are written. Top-bar fields are written on each
 * keystroke; K, C and the Q fields are written by the compute button or the leave check. Every
 * database step runs through RunGuarded, and most grid refills follow only a successful step.
 */
#include "review/score/BenchmarkScreen.h"
#include "shell/GuardedAction.h"
#include "shell/NamedButton.h"

#include "core/NumberText.h"
#include "core/Prompter.h"
#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "review/ReviewGrids.h"
#include "review/score/Benchmark.h"
#include "review/score/ScoreEdits.h"
#include "review/score/Scores.h"
#include "stages/ParameterEdits.h"
#include "store/DataModule.h"
#include "store/EvaluationParameterStore.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// The bidder cells the committee edits, by the field of their column.
std::optional<review::BenchmarkCell> CellOfColumn(const GridView& grid, int column)
{
    using review::BenchmarkCell;
    // Maps a column's field name to the cell kind it edits; the first entry whose field matches
    // the column is returned.
    const std::pair<const char16_t*, BenchmarkCell> cells[] = {{u"isJZJValid", BenchmarkCell::InWindow},
                                                               {u"isJZJCalc", BenchmarkCell::Counted},
                                                               {u"QValue", BenchmarkCell::QValue},
                                                               {u"GQScore", BenchmarkCell::PeriodScore},
                                                               {u"ZLScore", BenchmarkCell::QualityScore}};
    for (const auto& [field, cell] : cells)
        if (IsFieldColumn(grid, column, QString::fromUtf16(field)))
            return cell;
    // Any other column gives no cell, so cellEdited and cellChecked ignore edits there.
    return std::nullopt;
}

// Right-aligned and 110 wide; the top bar narrows its fields to 72 after this.
QLineEdit* ValueEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(110);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// The grid sits between the top bar and the bottom group with stretch 1, so it takes the spare
// height; a layout edit refills it through load.
BenchmarkScreen::BenchmarkScreen(ScreenContext context, QWidget* parent)
    : ReviewScreen(context, u"TfrmCalcJZJ"_s, u"计算基准价"_s, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(buildTopBar());
    m_grid = new GridView(u"asgJZJ"_s, this);
    m_grid->setEnterNavigation(true);
    m_grid->setStretchField(u"TBR"_s);
    layout->addWidget(m_grid, 1);
    layout->addWidget(buildBottom());
    connect(m_grid, &GridView::cellEdited, this, &BenchmarkScreen::cellEdited);
    connect(m_grid, &GridView::cellChecked, this, &BenchmarkScreen::cellChecked);
    connect(m_grid, &GridView::layoutEdited, this, &BenchmarkScreen::load);
    loadLayouts();
}

// Each field is stored at the index of its enum value, and at() throws if that index is past
// kBenchmarkFields.size(). Every field in kBenchmarkFields must be made here once, because
// showParameters and changedParameters dereference each entry.
QLineEdit* BenchmarkScreen::makeField(review::BenchmarkField field, const QString& name, QWidget* parent)
{
    QLineEdit* edit = ValueEdit(name, parent);
    m_fields.at(size_t(field)) = edit;
    return edit;
}

QWidget* BenchmarkScreen::buildTopBar()
{
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 4);
    // textEdited fires only for user typing, not for setText, so showParameters and showFigures
    // filling the fields never trigger a store.
    auto add = [&](const QString& caption, review::BenchmarkField field, const QString& name) {
        row->addWidget(Caption(caption, bar));
        QLineEdit* edit = makeField(field, name, bar);
        edit->setFixedWidth(72);
        row->addWidget(edit);
        // A change here is kept at once, as a change in any parameter field of the program.
        connect(edit, &QLineEdit::textEdited, this, &BenchmarkScreen::storeParameters);
    };
    add(u"基准价下限："_s, review::BenchmarkField::LowerBound, u"edtJZJXX"_s);
    add(u"基准价上限："_s, review::BenchmarkField::UpperBound, u"edtJZJSX"_s);
    QPushButton* window = NamedButton(u"范围有效性检查"_s, u"btnCheckRange"_s, bar);
    row->addWidget(window);
    row->addSpacing(24);
    add(u"工期总分："_s, review::BenchmarkField::PeriodScore, u"edtGQZF"_s);
    QPushButton* period = NamedButton(u"设置工期得分"_s, u"btnSetGQScore"_s, bar);
    row->addWidget(period);
    row->addSpacing(24);
    add(u"质量总分："_s, review::BenchmarkField::QualityScore, u"edtZLZF"_s);
    QPushButton* quality = NamedButton(u"设置质量得分"_s, u"btnSetZLScore"_s, bar);
    row->addWidget(quality);
    row->addStretch(1);
    connect(window, &QPushButton::clicked, this, &BenchmarkScreen::checkWindow);
    connect(period, &QPushButton::clicked, this, &BenchmarkScreen::givePeriodScores);
    connect(quality, &QPushButton::clicked, this, &BenchmarkScreen::giveQualityScores);
    return bar;
}

QWidget* BenchmarkScreen::buildBottom()
{
    auto* group = new QGroupBox(this);
    auto* grid = new QGridLayout(group);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    // These two labels are text only; nothing on this screen evaluates them.
    grid->addWidget(new QLabel(u"评标基准价＝A×C＋B×K×(1－C)"_s, group), 0, 0, 1, 4);
    grid->addWidget(
        new QLabel(u"总得分＝工期得分+质量得分+报价总分-ABS(投标报价-基准价)/基准价*100*Q"_s, group), 0, 4, 1,
        5);
    // A, B and the benchmark are results: what is typed there would be thrown away.
    m_average = ValueEdit(u"edtA"_s, group);
    m_controlPrice = ValueEdit(u"edtB"_s, group);
    m_benchmark = ValueEdit(u"edtJZJ"_s, group);
    // The three results are read-only and drawn on the window colour, so they do not look
    // typeable.
    for (QLineEdit* result : {m_average, m_controlPrice, m_benchmark}) {
        result->setReadOnly(true);
        QPalette palette = result->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        result->setPalette(palette);
    }
    // Each put fills two grid columns: the caption at column, then the edit and its unit label at
    // column + 1. Columns 0 to 7 are used this way, and column 8 takes the stretch so they stay
    // packed to the left.
    auto put = [&](int row, int column, const QString& caption, QWidget* edit, const QString& unit = {}) {
        grid->addWidget(Caption(caption, group), row, column);
        auto* cell = new QHBoxLayout;
        cell->addWidget(edit);
        cell->addWidget(new QLabel(unit, group));
        grid->addLayout(cell, row, column + 1);
    };
    put(1, 0, u"算术平均价（A）"_s, m_average);
    put(1, 2, u"工程控制价（B）"_s, m_controlPrice);
    put(1, 4, u"下浮系数（K）"_s, makeField(review::BenchmarkField::K, u"edtK"_s, group), u"%"_s);
    put(1, 6, u"权重系数（C）"_s, makeField(review::BenchmarkField::C, u"edtC"_s, group), u"%"_s);
    put(2, 0, u"评标基准价"_s, m_benchmark);
    put(2, 2, u"高于基准价Q值："_s, makeField(review::BenchmarkField::AboveQ, u"edtQHigh"_s, group));
    put(2, 4, u"低于基准价Q值："_s, makeField(review::BenchmarkField::BelowQ, u"edtQLow"_s, group));
    QPushButton* compute = NamedButton(u"计算基准价及投标人得分"_s, u"btnCalcJZJ"_s, group);
    grid->addWidget(compute, 2, 6, 1, 2);
    grid->setColumnStretch(8, 1);
    connect(compute, &QPushButton::clicked, this, &BenchmarkScreen::computeScores);
    return group;
}

// The stored parameters are reloaded first; if that fails, the fields still show the parameters
// held in memory. Any unapplied typed text is overwritten here.
void BenchmarkScreen::opened()
{
    // The fields show what the project holds now, whoever changed it last.
    RunGuarded(context().data.prompter(), [this] {
        store::LoadEvaluationParameters(context().data.project(), context().data.parameters());
    });
    // showParameters also resets m_shown, so the screen starts with no unapplied edits.
    showParameters();
    RunGuarded(context().data.prompter(), [this] {
        showFigures(review::ComputeScores(context().data.project(), context().data.parameters()));
    });
    // After the computation, so that the grid's scores are those of the benchmark shown.
    load();
}

// After this, each field's text equals its m_shown entry, and hasUnappliedEdits is false.
void BenchmarkScreen::showParameters()
{
    for (review::BenchmarkField field : review::kBenchmarkFields) {
        this->field(field)->setText(review::BenchmarkFieldText(context().data.parameters(), field));
        m_shown.at(size_t(field)) = this->field(field)->text();
    }
}

// A field counts only if its text differs from what it last showed. For example, K changed from
// "5" to "6" and back to "5" yields no edit.
QList<stages::ParameterEdit> BenchmarkScreen::changedParameters() const
{
    QList<stages::ParameterEdit> changed;
    for (review::BenchmarkField field : review::kBenchmarkFields)
        if (this->field(field)->text() != m_shown.at(size_t(field)))
            changed.append(review::BenchmarkFieldEdit(field, this->field(field)->text()));
    return changed;
}

// When nothing changed, this returns true without touching the database.
bool BenchmarkScreen::storeParameters()
{
    const QList<stages::ParameterEdit> changed = changedParameters();
    if (changed.isEmpty())
        return true;
    // On failure m_shown is left as it was, so the fields still count as changed and are retried
    // on the next keystroke, compute or leave.
    if (!RunGuarded(context().data.prompter(), [&] {
            stages::ApplyEvaluationParameters(context().data.project(), context().data.controlPriceId(),
                                              context().data.parameters(), changed);
        }))
        return false;
    // What the user typed is stored now; the fields keep it as typed.
    for (review::BenchmarkField field : review::kBenchmarkFields)
        m_shown.at(size_t(field)) = this->field(field)->text();
    return true;
}

// With no unapplied edits the screen can be left at once. Otherwise the first callback writes the
// edits and reports whether that worked, and the second puts back the stored texts.
bool BenchmarkScreen::mayLeave()
{
    if (!hasUnappliedEdits())
        return true;
    return AskToApplyBeforeLeaving(
        context().data.prompter(), [this] { return storeParameters(); }, [this] { showParameters(); });
}

// All three results are shown with two decimals. K and C are re-read from the parameters and
// marked as shown, so they count as unchanged afterwards.
void BenchmarkScreen::showFigures(const review::ScoreFigures& figures)
{
    m_average->setText(core::FormatDecimals(2, figures.benchmark.average));
    m_controlPrice->setText(core::FormatDecimals(2, figures.benchmark.controlPrice));
    for (review::BenchmarkField shown : {review::BenchmarkField::K, review::BenchmarkField::C}) {
        field(shown)->setText(review::BenchmarkFieldText(context().data.parameters(), shown));
        m_shown.at(size_t(shown)) = field(shown)->text();
    }
    m_benchmark->setText(core::FormatDecimals(2, figures.benchmark.price));
}

// The fill is wrapped in RefillKeepingRow so the current row survives the refill. Column 0 takes
// the row numbers.
void BenchmarkScreen::load()
{
    RunGuarded(context().data.prompter(), [this] {
        store::Database& db = context().data.project();
        FillOptions options;
        options.numberColumn = 0;
        RefillKeepingRow(*m_grid, [&] {
            const review::BoundSql query = review::BenchmarkBiddersQuery(db);
            FillGrid(*m_grid, db, query.sql, query.params, options);
        });
    });
}

// The grid is still inside the edit that reported the change: it is refilled once that is over.
void BenchmarkScreen::reloadLater()
{
    // A queued call runs only after control returns to the event loop, which is after the grid's
    // edit has finished.
    QMetaObject::invokeMethod(this, &BenchmarkScreen::load, Qt::QueuedConnection);
}

// The grid is refilled only if the check succeeded; on failure the prompter reports it and the
// grid is left as it was.
void BenchmarkScreen::checkWindow()
{
    if (RunGuarded(context().data.prompter(), [this] {
            review::CheckBenchmarkWindow(context().data.project(), context().data.parameters());
        }))
        load();
}

// Gives every bidder the full period score; the grid is refilled only on success.
void BenchmarkScreen::givePeriodScores()
{
    if (RunGuarded(context().data.prompter(), [this] {
            review::GiveFullPartScores(context().data.project(), context().data.parameters(),
                                       review::PartScore::Period);
        }))
        load();
}

// Same as givePeriodScores, for the quality part.
void BenchmarkScreen::giveQualityScores()
{
    if (RunGuarded(context().data.prompter(), [this] {
            review::GiveFullPartScores(context().data.project(), context().data.parameters(),
                                       review::PartScore::Quality);
        }))
        load();
}

// The changed fields are taken before the call. The fields are refreshed only when the call
// succeeds, but the grid is refilled either way.
void BenchmarkScreen::computeScores()
{
    const QList<stages::ParameterEdit> changed = changedParameters();
    RunGuarded(context().data.prompter(), [&] {
        const review::ScoreFigures figures = stages::ApplyParametersAndComputeScores(
            context().data.project(), context().data.controlPriceId(), context().data.parameters(), changed);
        // The fields show what is stored now, another program's changes included.
        showParameters();
        showFigures(figures);
    });
    load();
}

// Columns with no cell and rows whose key is not positive are ignored.
void BenchmarkScreen::cellEdited(int row, int column)
{
    const std::optional<review::BenchmarkCell> cell = CellOfColumn(*m_grid, column);
    const qint64 bidder = KeyOfRow(*m_grid, row);
    if (!cell || bidder <= 0)
        return;
    const QString typed = m_grid->gridModel()->text(row, column);
    // A bad entry is refused with the calculator's message; the refill shows the stored value again.
    RunGuarded(context().data.prompter(),
               [&] { review::SaveTypedBenchmarkCell(context().data.project(), bidder, *cell, typed); });
    // The refill is queued whether or not the save succeeded, so a refused entry is replaced by
    // the stored value.
    reloadLater();
}

// A checked box is saved as 1 and an unchecked one as 0, then the grid is refilled after the
// click.
void BenchmarkScreen::cellChecked(int row, int column, bool checked)
{
    const std::optional<review::BenchmarkCell> cell = CellOfColumn(*m_grid, column);
    const qint64 bidder = KeyOfRow(*m_grid, row);
    if (!cell || bidder <= 0)
        return;
    RunGuarded(context().data.prompter(),
               [&] { review::SaveBenchmarkCell(context().data.project(), bidder, *cell, checked ? 1 : 0); });
    reloadLater();
}

} // namespace bidreview::ui
