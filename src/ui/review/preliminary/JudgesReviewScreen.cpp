/*
 * Shows one judges' vote for the review code given at construction: a grid with a number column, a
 * bidder column, one tick column per judge and a final 否决投标 column, beside an editor for rejection
 * reasons. Each reload loads m_review, rebuilds the columns from its judges, refills the rows,
 * enables 全选 and 全不选 only when the review is editable, and reselects the earlier row. A tick
 * stores a vote or a rejection and queues a reload so the grid shows what was stored. Column
 * positions follow from kFirstJudgeColumn and the number of judges.
 */
#include "review/preliminary/JudgesReviewScreen.h"
#include "shell/GuardedAction.h"

#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "review/ReviewGrids.h"
#include "status/ReviewBidders.h"
#include "store/DataModule.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// The field is both the attribute name and the column id. Decimal is -1, and only check columns
// are centred.
core::GridColumn Column(const QString& caption, const QString& field, int width, int editor, bool canEdit)
{
    core::GridColumn column;
    column.Caption = caption;
    column.xmlAttrName = field;
    column.ColID = field;
    column.ColWidth = width;
    column.EditorType = editor;
    column.CanEdit = canEdit;
    column.Decimal = -1;
    column.Alignment =
        editor == core::ColumnEditor::Check ? core::ColumnAlignment::Center : core::ColumnAlignment::Left;
    return column;
}

// The cell always gets a check box; the Checked bit is OR-ed in only when ticked and is never
// cleared, so this is meant for rows fresh from emptyRows.
void SetTick(GridRows& rows, int row, int column, bool ticked)
{
    quint8& flag = rows.flag(row, column);
    flag = quint8(flag | CellFlag::HasCheck);
    if (ticked)
        flag = quint8(flag | CellFlag::Checked);
}

} // namespace

// The caption depends on the code, so one class serves each of the judges' reviews.
JudgesReviewScreen::JudgesReviewScreen(ScreenContext context, int code, QWidget* parent)
    : ReviewScreen(context, u"TfrmJSBPS"_s, review::JudgesReviewCaption(code), parent), m_code(code)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* buttons = new QHBoxLayout;
    m_passAll = new QPushButton(u"全选"_s, this);
    m_passAll->setObjectName(u"btnSelectAll"_s);
    m_failAll = new QPushButton(u"全不选"_s, this);
    m_failAll->setObjectName(u"btnSelectNone"_s);
    buttons->addWidget(m_passAll);
    buttons->addWidget(m_failAll);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    // No layout name: the columns are the judges of the project, not a layout of the user's.
    m_grid = new GridView(QString(), splitter);
    // One whole row at a time, so currentRow names a single bidder for the reasons group.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setStretchField(u"TBR"_s);
    splitter->addWidget(m_grid);
    splitter->addWidget(buildReasons());
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    // 全选 passes everyone and 全不选 fails everyone, through voteForAll.
    connect(m_passAll, &QPushButton::clicked, this, [this] { voteForAll(true); });
    connect(m_failAll, &QPushButton::clicked, this, [this] { voteForAll(false); });
    connect(m_grid, &GridView::cellChecked, this, &JudgesReviewScreen::cellChecked);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &JudgesReviewScreen::showReasons);
}

QWidget* JudgesReviewScreen::buildReasons()
{
    auto* group = new QGroupBox(u"设置废标原因"_s, this);
    auto* layout = new QVBoxLayout(group);
    m_reasons = new QPlainTextEdit(group);
    m_reasons->setObjectName(u"mmFByS"_s);
    layout->addWidget(m_reasons, 1);
    auto* row = new QHBoxLayout;
    auto* save = new QPushButton(u"确认废标原因"_s, group);
    save->setObjectName(u"btnSaveReasons"_s);
    auto* clear = new QPushButton(u"清除废标原因"_s, group);
    clear->setObjectName(u"btnClearReasons"_s);
    row->addWidget(save);
    row->addWidget(clear);
    layout->addLayout(row);
    connect(save, &QPushButton::clicked, this, &JudgesReviewScreen::saveReasons);
    connect(clear, &QPushButton::clicked, this, &JudgesReviewScreen::clearReasons);
    return group;
}

void JudgesReviewScreen::opened()
{
    reload();
}

void JudgesReviewScreen::reload()
{
    store::DataModule& data = context().data;
    if (!data.hasProject())
        return;
    // The row is remembered before the load so it can be restored afterwards.
    const int selected = m_grid->currentRow();
    // If loading fails, the grid and buttons keep their previous state.
    if (!RunGuarded(data.prompter(), [&] { m_review = review::LoadJudgesReview(data.project(), m_code); }))
        return;
    buildColumns();
    fillRows();
    m_passAll->setEnabled(m_review.editable());
    m_failAll->setEnabled(m_review.editable());
    if (m_review.rows.isEmpty())
        return;
    // A remembered row past the new end falls back to the first: with row 4 selected and 3
    // bidders, row 0 is selected.
    m_grid->selectGridRow(selected >= 0 && selected < int(m_review.rows.size()) ? selected : 0);
    // Called directly because reselecting the same row index need not emit currentRowChanged.
    showReasons();
}

void JudgesReviewScreen::buildColumns()
{
    const bool editable = m_review.editable();
    // The two fixed columns fill positions 0 and 1, which is why judges start at
    // kFirstJudgeColumn, 2.
    std::vector<core::GridColumn> columns{
        Column(u"序号"_s, u"TBRID"_s, 35, core::ColumnEditor::Text, false),
        Column(u"投标人"_s, u"TBR"_s, 280, core::ColumnEditor::Text, false)};
    for (const review::Judge& judge : m_review.judges)
        columns.push_back(
            Column(judge.name, u"PW"_s + QString::number(judge.id), 60, core::ColumnEditor::Check, editable));
    // Placed after every judge, this column lands where rejectColumn() computes it.
    columns.push_back(Column(u"否决投标"_s, u"fjtb"_s, 70, core::ColumnEditor::Check, editable));
    m_grid->applyColumns(std::move(columns));
}

void JudgesReviewScreen::fillRows()
{
    GridRows rows = m_grid->gridModel()->emptyRows();
    for (qsizetype i = 0; i < m_review.rows.size(); ++i) {
        const review::JudgesReviewRow& bidder = m_review.rows.at(i);
        const int r = rows.append();
        // The number column shows the position from 1, not the bidder key.
        rows.setInteger(r, 0, i + 1);
        rows.setText(r, 1, bidder.name);
        // Pass j goes to judge column j, so passes must be in the same order as m_review.judges.
        for (qsizetype j = 0; j < bidder.passes.size(); ++j)
            SetTick(rows, r, judgeColumn(int(j)), bidder.passes.at(j));
        SetTick(rows, r, rejectColumn(), bidder.rejected);
        // The sign key holds the bidder id that KeyOfRow reads back in cellChecked.
        rows.setSignKey(r, RowSignKind::Data, bidder.bidder);
    }
    // Without bidders the grid still shows where they will be.
    for (int r = int(m_review.rows.size()); r < 2 && m_review.rows.isEmpty(); ++r)
        rows.setInteger(rows.append(), 0, r + 1);
    m_grid->gridModel()->setRows(std::move(rows));
}

void JudgesReviewScreen::cellChecked(int row, int column, bool checked)
{
    const qint64 bidder = KeyOfRow(*m_grid, row);
    // Placeholder rows have no positive key, and a read-only review ignores ticks.
    if (bidder <= 0 || !m_review.editable())
        return;
    store::DataModule& data = context().data;
    // Column 3 gives judge index 1; columns 0 and 1 give negative values and fall through.
    const int judge = column - kFirstJudgeColumn;
    if (judge >= 0 && judge < int(m_review.judges.size())) {
        const qint64 id = m_review.judges.at(judge).id;
        RunGuarded(data.prompter(), [&] { review::CastVote(data.project(), m_code, id, bidder, checked); });
    } else if (column == rejectColumn()) {
        RunGuarded(data.prompter(),
                   [&] { review::SetJudgesRejection(data.project(), m_code, bidder, checked); });
    } else {
        // Other columns neither store anything nor reload.
        return;
    }
    // The grid shows what was stored, once it is done with the click.
    QMetaObject::invokeMethod(this, &JudgesReviewScreen::reload, Qt::QueuedConnection);
}

void JudgesReviewScreen::voteForAll(bool pass)
{
    store::DataModule& data = context().data;
    // Reloads only when every vote was stored.
    if (RunGuarded(data.prompter(), [&] { review::SetAllVotes(data.project(), m_code, pass); }))
        reload();
}

void JudgesReviewScreen::showReasons()
{
    RunGuarded(context().data.prompter(), [&] {
        // Errors while reading the reasons are shown through the prompter.
        ShowRejectionReasons(*m_grid, context().data.project(), m_grid->currentRow(), *m_reasons);
    });
}

void JudgesReviewScreen::saveReasons()
{
    // The editor's whole text is stored as the reasons.
    RunGuarded(context().data.prompter(),
               [&] { SaveRejectionReasons(*m_grid, context().data.project(), m_reasons->toPlainText()); });
}

void JudgesReviewScreen::clearReasons()
{
    // The editor is cleared only when the empty reasons were stored.
    if (RunGuarded(context().data.prompter(),
                   [&] { SaveRejectionReasons(*m_grid, context().data.project(), QString()); }))
        m_reasons->clear();
}

} // namespace bidreview::ui
