/*
 * Builds the modeless find dialog and runs each search through FindCellText on the grid's model,
 * starting at the grid's current cell. The direction comes from two check boxes made exclusive by
 * a button group, and the scope from three radio buttons. The grid is held through QPointer, so a
 * search after the grid is destroyed returns false without touching it. A found cell becomes
 * current, is scrolled into view and takes focus, while the dialog stays open for the next search.
 */
#include "matching/FindInGridDialog.h"

#include "grid/GridView.h"
#include "shell/Messages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace bidreview::ui {

FindInGridDialog::FindInGridDialog(GridView& grid, QWidget* parent) : QDialog(parent), m_grid(&grid)
{
    setObjectName(QStringLiteral("TfrmFindQD"));
    setWindowTitle(QStringLiteral("查找"));
    // Modeless and on top, so the user can keep working in the grid while the dialog stays
    // visible.
    setModal(false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);

    auto* text = new QHBoxLayout;
    text->addWidget(new QLabel(QStringLiteral("查找文字:"), this));
    m_text = new QLineEdit(this);
    text->addWidget(m_text, 1);

    auto* directionBox = new QGroupBox(QStringLiteral("查找方向"), this);
    auto* directionLayout = new QVBoxLayout(directionBox);
    m_forward = new QCheckBox(QStringLiteral("向后(从左到右)"), directionBox);
    m_backward = new QCheckBox(QStringLiteral("向前(从左到右)"), directionBox);
    m_forward->setChecked(true);
    // The exclusive group makes the two check boxes act as radio buttons: once one is ticked,
    // exactly one stays ticked.
    auto* directions = new QButtonGroup(this);
    directions->setExclusive(true);
    directions->addButton(m_forward);
    directions->addButton(m_backward);
    directionLayout->addWidget(m_forward);
    directionLayout->addWidget(m_backward);

    auto* scopeBox = new QGroupBox(QStringLiteral("范围"), this);
    auto* scopeLayout = new QVBoxLayout(scopeBox);
    m_allCells = new QRadioButton(QStringLiteral("所有单元格"), scopeBox);
    m_currentRow = new QRadioButton(QStringLiteral("当前行"), scopeBox);
    m_currentColumn = new QRadioButton(QStringLiteral("当前列"), scopeBox);
    m_allCells->setChecked(true);
    scopeLayout->addWidget(m_allCells);
    scopeLayout->addWidget(m_currentRow);
    scopeLayout->addWidget(m_currentColumn);

    auto* options = new QHBoxLayout;
    options->addWidget(directionBox);
    options->addWidget(scopeBox);

    m_find = new QPushButton(QStringLiteral("查找(&F)"), this);
    m_close = new QPushButton(QStringLiteral("关闭(&C)"), this);
    // Find is the default button, so Enter searches; Close is kept from becoming default, so Enter
    // never closes the dialog.
    m_find->setDefault(true);
    m_close->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_find);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(text);
    layout->addLayout(options);
    layout->addLayout(buttons);

    connect(m_find, &QPushButton::clicked, this, &FindInGridDialog::findNext);
    connect(m_close, &QPushButton::clicked, this, &QDialog::close);
}

FindDirection FindInGridDialog::direction() const
{
    // Backward only when its box is ticked; any other state searches forward.
    return m_backward->isChecked() ? FindDirection::Backward : FindDirection::Forward;
}

FindScope FindInGridDialog::scope() const
{
    if (m_currentRow->isChecked())
        return FindScope::CurrentRow;
    if (m_currentColumn->isChecked())
        return FindScope::CurrentColumn;
    // AllCells is also the answer when no radio button is checked.
    return FindScope::AllCells;
}

bool FindInGridDialog::findNext()
{
    if (!m_grid)
        return false; // the grid's screen has gone
    GridView& grid = *m_grid;
    FindArea area;
    // Hidden columns are skipped; the lambda holds the grid by reference and is used only within
    // this call.
    area.columnSearched = [&grid](int column) { return !grid.isColumnHidden(column); };
    const QModelIndex found =
        FindCellText(*grid.model(), grid.currentIndex(), m_text->text(), direction(), scope(), area);
    if (!found.isValid()) {
        // The message must not sit behind a dialog that stays on top.
        hide();
        ShowInformation(grid.window(), QStringLiteral("没有找到相似资料，请重新输入查询条件！"));
        show();
        return false;
    }
    // The grid's window is activated and the grid focused, so keyboard input goes to the found
    // cell rather than to the dialog.
    grid.setCurrentIndex(found);
    grid.scrollTo(found);
    grid.activateWindow();
    grid.setFocus();
    return true;
}

FindInGridDialog* OpenFindInGridDialog(GridView& grid)
{
    // Parented to the grid's window, so it stays above that window and is destroyed with it.
    auto* dialog = new FindInGridDialog(grid, grid.window());
    // Closing deletes the dialog, so each call makes a fresh one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
    return dialog;
}

} // namespace bidreview::ui
