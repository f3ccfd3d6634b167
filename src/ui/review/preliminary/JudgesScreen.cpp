/*
 * Keeps the project's list of judges: a name field and a category combo with add and delete
 * buttons above a grid filled from JudgeRows. Adding works from the button or from Enter in the
 * name field, and clears the name only on success. Deleting, from the selection or from a row's
 * del button, goes through deleteJudges, which asks first. Edits to the name or category cells are
 * written back for that row's judge.
 */
#include "review/preliminary/JudgesScreen.h"
#include "shell/GuardedAction.h"

#include "grid/GridFill.h"
#include "grid/GridModel.h"
#include "grid/GridView.h"
#include "review/ReviewGrids.h"
#include "review/ReviewPage.h"
#include "review/judges/Judges.h"
#include "store/DataModule.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

JudgesScreen::JudgesScreen(ScreenContext context, QWidget* parent)
    : ReviewScreen(context, u"TfrmAddPW"_s, u"增加评委"_s, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto* fields = new QHBoxLayout;
    auto* form = new QFormLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(u"edPWMC"_s);
    m_category = new QComboBox(this);
    m_category->setObjectName(u"cbPWLB"_s);
    m_category->addItems(review::JudgeCategories());
    form->addRow(u"评委姓名："_s, m_name);
    form->addRow(u"评委类别："_s, m_category);
    fields->addLayout(form);
    auto* add = new QPushButton(u"增加(&A)"_s, this);
    add->setObjectName(u"btnAdd"_s);
    auto* remove = new QPushButton(u"删除(&D)"_s, this);
    remove->setObjectName(u"btnDelete"_s);
    fields->addWidget(add, 0, Qt::AlignBottom);
    fields->addWidget(remove, 0, Qt::AlignBottom);
    fields->addStretch(1);
    layout->addLayout(fields);
    // MakeListGrid names the grid, so loadLayouts can give it its saved columns.
    m_grid = MakeListGrid(u"asgPW"_s, this);
    m_grid->setStretchField(u"PWMC"_s);
    layout->addWidget(m_grid, 1);

    connect(add, &QPushButton::clicked, this, &JudgesScreen::addJudge);
    // Enter in the name field adds the judge just like the button.
    connect(m_name, &QLineEdit::returnPressed, this, &JudgesScreen::addJudge);
    connect(remove, &QPushButton::clicked, this, &JudgesScreen::deleteSelected);
    connect(m_grid, &GridView::cellEdited, this, &JudgesScreen::cellEdited);
    // Queued so the delete question appears after the grid has finished with the click.
    connect(m_grid, &GridView::buttonClicked, this, &JudgesScreen::buttonClicked, Qt::QueuedConnection);
    connect(m_grid, &GridView::layoutEdited, this, &JudgesScreen::reload);
    loadLayouts();
    // The category column's position is known only after the layout is loaded; a layout without
    // PWLB gets no combo items.
    const int category = ColumnOfField(*m_grid, u"PWLB"_s);
    if (category >= 0)
        m_grid->setComboItems(category, review::JudgeCategories());
}

void JudgesScreen::opened()
{
    reload();
}

void JudgesScreen::reload()
{
    store::DataModule& data = context().data;
    if (!data.hasProject())
        return;
    // FillGrid runs inside RunGuarded, so a failing query is reported and the grid keeps its rows.
    RunGuarded(data.prompter(), [&] {
        FillOptions options;
        options.numberColumn = 0;
        RefillKeepingRow(*m_grid,
                         [&] { FillGrid(*m_grid, review::JudgeRows(data.project(), u"删除"_s), options); });
    });
}

void JudgesScreen::addJudge()
{
    store::DataModule& data = context().data;
    // On failure the typed name stays so it can be corrected.
    if (RunGuarded(data.prompter(),
                   [&] { review::AddJudge(data.project(), m_name->text(), m_category->currentText()); })) {
        m_name->clear();
        reload();
    }
}

void JudgesScreen::deleteSelected()
{
    deleteJudges(SelectedKeys(*m_grid));
}

void JudgesScreen::deleteJudges(const QList<qint64>& judges)
{
    store::DataModule& data = context().data;
    // An empty list returns without asking, and any answer but Yes cancels.
    if (judges.isEmpty() ||
        data.prompter().ask(review::DeleteJudgesQuestion()) != core::Prompter::Answer::Yes)
        return;
    if (RunGuarded(data.prompter(), [&] { review::DeleteJudges(data.project(), judges); }))
        reload();
}

void JudgesScreen::cellEdited(int row, int column)
{
    const qint64 judge = KeyOfRow(*m_grid, row);
    const QString text = m_grid->gridModel()->text(row, column);
    store::DataModule& data = context().data;
    // Rows without a positive key are not judges, so their edits are not stored.
    if (judge <= 0)
        return;
    // Edits in other columns are not stored, and no reload follows a stored edit.
    if (IsFieldColumn(*m_grid, column, u"PWMC"_s))
        RunGuarded(data.prompter(), [&] { review::RenameJudge(data.project(), judge, text); });
    else if (IsFieldColumn(*m_grid, column, u"PWLB"_s))
        RunGuarded(data.prompter(), [&] { review::SetJudgeCategory(data.project(), judge, text); });
}

void JudgesScreen::buttonClicked(int row, int column)
{
    const qint64 judge = KeyOfRow(*m_grid, row);
    // Only the del column deletes, and only the judge of that row.
    if (judge > 0 && IsFieldColumn(*m_grid, column, u"del"_s))
        deleteJudges({judge});
}

} // namespace bidreview::ui
