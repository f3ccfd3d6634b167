/*
 * Lets the user edit a copy of a grid's column list: the left list shows each column's caption and
 * shown tick, and the right form edits the selected entry. Form editors write through editCurrent
 * straight into m_entries, and list items are redrawn with refreshList or refreshItem. m_loading
 * is set whenever the code itself fills the list or the form, so the change signals this sets off
 * do not write back. EditGridLayout and EditTreeListLayout run the dialog modally and apply
 * columns() only when it is accepted.
 */
#include "grid/GridLayoutDialog.h"

#include "core/Prompter.h"
#include "grid/GridView.h"
#include "grid/TreeListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace bidreview::ui {

namespace {

// Visible drop-down rows passed to tree lists when their new columns are applied.
constexpr int kTreeComboRows = 50;

QPushButton* AddGridButton(QGridLayout* layout, const QString& caption, int row, int column)
{
    auto* button = new QPushButton(caption);
    layout->addWidget(button, row, column);
    return button;
}

} // namespace

// The columns are taken by value; nothing reaches the grid until the caller reads columns() after
// an accept.
GridLayoutDialog::GridLayoutDialog(std::vector<core::GridColumn> columns, QWidget* parent,
                                   core::Prompter* prompter)
    : QDialog(parent), m_entries(std::move(columns)), m_prompter(prompter)
{
    setWindowTitle(QStringLiteral("表格设置"));
    auto* groups = new QHBoxLayout;
    groups->addWidget(buildListGroup(), 1);
    groups->addWidget(buildColumnGroup(), 1);

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addWidget(buttons);
    connectEditors();
    // An empty list selects -1, which disables the column form.
    refreshList(m_entries.empty() ? -1 : 0);
}

QWidget* GridLayoutDialog::buildListGroup()
{
    auto* group = new QGroupBox(QStringLiteral("表格信息"));
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("columnList"));
    auto* buttons = new QGridLayout;
    connect(AddGridButton(buttons, QStringLiteral("增加"), 0, 0), &QPushButton::clicked, this,
            &GridLayoutDialog::addColumn);
    connect(AddGridButton(buttons, QStringLiteral("删除"), 0, 1), &QPushButton::clicked, this,
            &GridLayoutDialog::deleteColumn);
    connect(AddGridButton(buttons, QStringLiteral("上移"), 0, 2), &QPushButton::clicked, this,
            &GridLayoutDialog::moveUp);
    connect(AddGridButton(buttons, QStringLiteral("下移"), 1, 0), &QPushButton::clicked, this,
            &GridLayoutDialog::moveDown);
    connect(AddGridButton(buttons, QStringLiteral("全选"), 1, 1), &QPushButton::clicked, this,
            &GridLayoutDialog::showAll);
    connect(AddGridButton(buttons, QStringLiteral("反选"), 1, 2), &QPushButton::clicked, this,
            &GridLayoutDialog::invertShown);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(m_list);
    layout->addLayout(buttons);
    return group;
}

QWidget* GridLayoutDialog::buildColumnGroup()
{
    auto* group = new QGroupBox(QStringLiteral("列信息"));
    m_columnGroup = group;
    m_caption = new QLineEdit;
    m_alignment = new QComboBox;
    // Item position is stored as Alignment: 0 left, 1 right, 2 centred.
    m_alignment->addItems({QStringLiteral("左对齐"), QStringLiteral("右对齐"), QStringLiteral("居中")});
    m_width = new QSpinBox;
    // Width runs from 0 to 4000; decimals may go as low as -9.
    m_width->setRange(0, 4000);
    m_decimals = new QSpinBox;
    m_decimals->setRange(-9, 15);
    m_field = new QLineEdit;
    m_colId = new QLineEdit;
    m_kind = new QComboBox;
    // Item position is stored as EditorType, so reordering these items changes what saved layouts
    // mean.
    m_kind->addItems({QStringLiteral("编辑框"), QStringLiteral("选择框"), QStringLiteral("按钮框"),
                      QStringLiteral("下拉框"), QStringLiteral("备注框")});
    m_shown = new QCheckBox(QStringLiteral("显示"));
    m_canEdit = new QCheckBox(QStringLiteral("可编辑"));
    m_isSum = new QCheckBox(QStringLiteral("统计列"));

    // Named so that scripts and tests can find them.
    m_caption->setObjectName(QStringLiteral("caption"));
    m_alignment->setObjectName(QStringLiteral("alignment"));
    m_width->setObjectName(QStringLiteral("width"));
    m_decimals->setObjectName(QStringLiteral("decimals"));
    m_field->setObjectName(QStringLiteral("field"));
    m_colId->setObjectName(QStringLiteral("colId"));
    m_kind->setObjectName(QStringLiteral("kind"));
    m_shown->setObjectName(QStringLiteral("shown"));
    m_canEdit->setObjectName(QStringLiteral("canEdit"));
    m_isSum->setObjectName(QStringLiteral("isSum"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("名称:"), m_caption);
    form->addRow(QStringLiteral("对齐方式:"), m_alignment);
    form->addRow(QStringLiteral("宽度:"), m_width);
    form->addRow(QStringLiteral("保留小数位:"), m_decimals);
    form->addRow(QStringLiteral("对应变量:"), m_field);
    form->addRow(QStringLiteral("列标识:"), m_colId);
    form->addRow(QStringLiteral("列类型:"), m_kind);
    auto* ticks = new QHBoxLayout;
    ticks->addWidget(m_shown);
    ticks->addWidget(m_canEdit);
    ticks->addWidget(m_isSum);
    ticks->addStretch();
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(form);
    layout->addLayout(ticks);
    layout->addStretch();
    return group;
}

// Every change goes into the selected entry at once; the list's caption and tick follow.
void GridLayoutDialog::connectEditors()
{
    using Prop = core::GridColumn;
    // Each handler applies the new value to the current entry at once, through editCurrent.
    connect(m_caption, &QLineEdit::textChanged, this,
            [this](const QString& t) { editCurrent([&](Prop& p) { p.Caption = t; }); });
    connect(m_field, &QLineEdit::textChanged, this,
            [this](const QString& t) { editCurrent([&](Prop& p) { p.xmlAttrName = t; }); });
    connect(m_colId, &QLineEdit::textChanged, this,
            [this](const QString& t) { editCurrent([&](Prop& p) { p.ColID = t; }); });
    connect(m_alignment, &QComboBox::currentIndexChanged, this,
            [this](int i) { editCurrent([&](Prop& p) { p.Alignment = i; }); });
    connect(m_kind, &QComboBox::currentIndexChanged, this,
            [this](int i) { editCurrent([&](Prop& p) { p.EditorType = i; }); });
    connect(m_width, &QSpinBox::valueChanged, this,
            [this](int v) { editCurrent([&](Prop& p) { p.ColWidth = v; }); });
    connect(m_decimals, &QSpinBox::valueChanged, this,
            [this](int v) { editCurrent([&](Prop& p) { p.Decimal = v; }); });
    connect(m_shown, &QCheckBox::toggled, this,
            [this](bool on) { editCurrent([&](Prop& p) { p.Showed = on; }); });
    connect(m_canEdit, &QCheckBox::toggled, this,
            [this](bool on) { editCurrent([&](Prop& p) { p.CanEdit = on; }); });
    connect(m_isSum, &QCheckBox::toggled, this,
            [this](bool on) { editCurrent([&](Prop& p) { p.IsSum = on; }); });
    // Selecting another list row loads that entry into the form.
    connect(m_list, &QListWidget::currentRowChanged, this, &GridLayoutDialog::showEntry);
    // Ticking an item in the list changes that entry's shown flag.
    connect(m_list, &QListWidget::itemChanged, this, &GridLayoutDialog::onItemChanged);
}

template <typename Change> void GridLayoutDialog::editCurrent(Change change)
{
    const int entry = currentEntry();
    // Skips changes made while the code fills the form, and changes made when no entry is
    // selected.
    if (m_loading || entry < 0)
        return;
    change(m_entries[size_t(entry)]);
    // Only the caption and the shown tick appear in the list, so only the one item is redrawn and
    // the selection stays put.
    refreshItem(entry);
}

int GridLayoutDialog::currentEntry() const
{
    return m_list->currentRow();
}

void GridLayoutDialog::setCurrentEntry(int entry)
{
    m_list->setCurrentRow(entry);
}

void GridLayoutDialog::refreshList(int current)
{
    // m_loading stays set while items are built, so the itemChanged signals from setCheckState are
    // ignored.
    m_loading = true;
    m_list->clear();
    for (const core::GridColumn& column : m_entries) {
        auto* item = new QListWidgetItem(column.Caption, m_list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(column.Showed ? Qt::Checked : Qt::Unchecked);
    }
    m_loading = false;
    m_list->setCurrentRow(current);
    // showEntry is called directly because setCurrentRow emits nothing when the row does not
    // change, as with -1 on an emptied list, and the form must still be refreshed or disabled.
    showEntry(current);
}

void GridLayoutDialog::refreshItem(int entry)
{
    QListWidgetItem* item = m_list->item(entry);
    if (!item)
        return;
    // The previous flag is restored instead of false, so a call made while loading leaves loading
    // on.
    const bool loading = std::exchange(m_loading, true);
    item->setText(m_entries[size_t(entry)].Caption);
    item->setCheckState(m_entries[size_t(entry)].Showed ? Qt::Checked : Qt::Unchecked);
    m_loading = loading;
}

void GridLayoutDialog::showEntry(int entry)
{
    // An entry of -1 or out of range disables the form, which keeps its old values.
    m_columnGroup->setEnabled(entry >= 0 && size_t(entry) < m_entries.size());
    if (!m_columnGroup->isEnabled())
        return;
    const core::GridColumn& column = m_entries[size_t(entry)];
    m_loading = true;
    m_caption->setText(column.Caption);
    // A stored value outside the combo's items shows as no selection (-1) instead of a wrong item.
    m_alignment->setCurrentIndex(
        column.Alignment >= 0 && column.Alignment < m_alignment->count() ? column.Alignment : -1);
    m_width->setValue(column.ColWidth);
    m_decimals->setValue(column.Decimal);
    m_field->setText(column.xmlAttrName);
    m_colId->setText(column.ColID);
    m_kind->setCurrentIndex(column.EditorType >= 0 && column.EditorType < m_kind->count() ? column.EditorType
                                                                                          : -1);
    m_shown->setChecked(column.Showed);
    m_canEdit->setChecked(column.CanEdit);
    m_isSum->setChecked(column.IsSum);
    m_loading = false;
}

void GridLayoutDialog::onItemChanged(QListWidgetItem* item)
{
    if (m_loading)
        return;
    const int entry = m_list->row(item);
    // The list can change only the shown flag; the form's tick is reloaded when this is the
    // current entry.
    m_entries[size_t(entry)].Showed = item->checkState() == Qt::Checked;
    if (entry == currentEntry())
        showEntry(entry);
}

void GridLayoutDialog::addColumn()
{
    core::GridColumn column;
    column.Caption = QStringLiteral("新列");
    m_entries.push_back(column);
    // A new entry goes last with only a caption set, and becomes selected.
    refreshList(int(m_entries.size()) - 1);
}

void GridLayoutDialog::deleteColumn()
{
    const int entry = currentEntry();
    if (entry < 0) {
        inform(QStringLiteral("请选择一个节点!"));
        return;
    }
    if (!confirm(QStringLiteral("是否确定要删除当前选择的列?")))
        return;
    m_entries.erase(m_entries.begin() + entry);
    // Selects the entry now at the deleted position, or the new last one; an emptied list gives
    // -1.
    refreshList(std::min(entry, int(m_entries.size()) - 1));
}

void GridLayoutDialog::moveUp()
{
    const int entry = currentEntry();
    // The first entry stays where it is; unlike moveDown, moving up does not wrap.
    if (entry <= 0)
        return;
    std::swap(m_entries[size_t(entry)], m_entries[size_t(entry) - 1]);
    refreshList(entry - 1);
}

// The last entry moved down goes to the top.
void GridLayoutDialog::moveDown()
{
    const int entry = currentEntry();
    if (entry < 0)
        return;
    if (size_t(entry) + 1 == m_entries.size()) {
        // Example: with A,B,C and C selected, the order becomes C,A,B and C stays selected at row
        // 0.
        std::rotate(m_entries.begin(), m_entries.end() - 1, m_entries.end());
        refreshList(0);
        return;
    }
    std::swap(m_entries[size_t(entry)], m_entries[size_t(entry) + 1]);
    refreshList(entry + 1);
}

void GridLayoutDialog::showAll()
{
    for (core::GridColumn& column : m_entries)
        column.Showed = true;
    // Keeps the current selection while the ticks are redrawn.
    refreshList(currentEntry());
}

void GridLayoutDialog::invertShown()
{
    for (core::GridColumn& column : m_entries)
        column.Showed = !column.Showed;
    refreshList(currentEntry());
}

void GridLayoutDialog::inform(const QString& message)
{
    // With a Prompter, the message goes through it instead of a message box.
    if (m_prompter)
        m_prompter->inform(message);
    else
        QMessageBox::information(this, QStringLiteral("提示"), message);
}

bool GridLayoutDialog::confirm(const QString& question)
{
    if (m_prompter)
        return m_prompter->ask(question) == core::Prompter::Answer::Yes;
    return QMessageBox::question(this, QStringLiteral("提示"), question,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool EditGridLayout(GridView& grid, core::Prompter* prompter)
{
    // Closes any open cell editor before the columns change.
    grid.finishEditing();
    GridLayoutDialog dialog(grid.gridModel()->columns(), &grid, prompter);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Only an accepted dialog changes the grid; Cancel leaves its columns as they were.
    grid.applyColumns(dialog.columns());
    return true;
}

bool EditTreeListLayout(TreeListView& tree, core::Prompter* prompter)
{
    // Tree lists start from their current layout's columns, and no open edit is finished first.
    GridLayoutDialog dialog(tree.currentLayout().columns, &tree, prompter);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    tree.applyColumns(dialog.columns(), kTreeComboRows);
    return true;
}

} // namespace bidreview::ui
