/*
 * Shows the bidder project's structure as a two-column tree, with each bidder node beside the
 * control-price node it is linked to, and lets the user relink one row at a time. rebuild reads
 * single projects, then their unit projects, then their divisions through the matching queries.
 * Focusing a row puts a combo box of candidate control-price nodes in its second column.
 * Activating an entry writes the link, rebuilds the tree and refocuses the same node, and the
 * automatic match also ends in a rebuild.
 */
#include "matching/StructureMatchingDialog.h"
#include "shell/GuardedAction.h"

#include "matching/StructureLists.h"
#include "matching/StructureMatching.h"
#include "matching/StructureTree.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/RowSet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// Stored beside StructureKeyRole and StructureLevelRole on column 0; 0 stands for an unlinked row.
constexpr int LinkRole = Qt::UserRole + 2; // the row's DYID

// Indents control-price names by depth so the second column reads as a tree: none for single
// projects, two spaces for unit projects, four for divisions.
QString IndentOf(StructureNodeLevel level)
{
    switch (level) {
    case StructureNodeLevel::UnitProject:
        return u"  "_s;
    case StructureNodeLevel::Division:
        return u"    "_s;
    default:
        return {};
    }
}

// Expects the current row of rows to hold the key, the bidder name, the linked DYID and the
// control-price name in columns 0 to 3. An unlinked row (null DYID) leaves the second column empty
// and stores link 0.
QTreeWidgetItem* AddRow(QTreeWidget* tree, QTreeWidgetItem* parent, StructureNodeLevel level,
                        const store::RowSet& rows)
{
    const QString controlName =
        rows.value(2).isNull() ? QString() : IndentOf(level) % rows.value(3).toString();
    const QStringList texts{rows.value(1).toString(), controlName};
    auto* item = parent ? new QTreeWidgetItem(parent, texts) : new QTreeWidgetItem(tree, texts);
    item->setData(0, StructureKeyRole, rows.value(0).toLongLong());
    item->setData(0, StructureLevelRole, int(level));
    item->setData(0, LinkRole, rows.value(2).isNull() ? 0 : rows.value(2).toLongLong());
    return item;
}

// A null item, such as the parent of a top-level row, reads as link 0.
qint64 LinkOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, LinkRole).toLongLong() : 0;
}

} // namespace

StructureMatchingDialog::StructureMatchingDialog(store::Database& db, qint64 controlId, qint64 bidderId,
                                                 qint64 projectId, QWidget* parent)
    : QDialog(parent), m_db(db), m_controlId(controlId), m_bidderId(bidderId), m_projectId(projectId)
{
    setObjectName(u"TfrmMatchStru"_s);
    setWindowTitle(u"匹配工程结构"_s);
    setModal(true);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(u"dxStru"_s);
    m_tree->setHeaderLabels({u"投标人"_s, u"预算造价文件"_s});
    m_tree->header()->setStretchLastSection(false); // the two columns share the width evenly
    m_autoMatch = new QPushButton(u"按工程结构显示顺序自动匹配(&P)"_s, this);
    m_close = new QPushButton(u"关闭(&C)"_s, this);
    m_close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_autoMatch);
    buttons->addStretch();
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(buttons);
    resize(640, 480);

    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_autoMatch, &QPushButton::clicked, this, &StructureMatchingDialog::matchAutomatically);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &StructureMatchingDialog::showPickList);
    rebuild();
}

void StructureMatchingDialog::rebuild()
{
    m_pick = nullptr; // the tree deletes its item widgets with the rows
    m_tree->clear();
    // Each level's rows are read right under the item just added, so the tree follows the order
    // the queries return.
    store::RowSet rows = matching::LinkedSingleProjects(m_db, m_bidderId, m_controlId, m_projectId);
    for (; !rows.atEnd(); rows.next())
        addUnitProjects(AddRow(m_tree, nullptr, StructureNodeLevel::SingleProject, rows));
    m_tree->expandAll();
}

void StructureMatchingDialog::addUnitProjects(QTreeWidgetItem* single)
{
    store::RowSet rows = matching::LinkedUnitProjects(m_db, StructureNodeKey(*single), m_controlId);
    for (; !rows.atEnd(); rows.next())
        addDivisions(AddRow(m_tree, single, StructureNodeLevel::UnitProject, rows));
}

void StructureMatchingDialog::addDivisions(QTreeWidgetItem* unit)
{
    store::RowSet rows = matching::LinkedDivisions(m_db, StructureNodeKey(*unit), m_controlId);
    for (; !rows.atEnd(); rows.next())
        AddRow(m_tree, unit, StructureNodeLevel::Division, rows);
}

void StructureMatchingDialog::showPickList(QTreeWidgetItem* item, QTreeWidgetItem* previous)
{
    // After a rebuild m_pick is already null and the previous row's combo box went with the
    // cleared rows, so nothing is removed.
    if (previous && m_pick)
        m_tree->removeItemWidget(previous, 1);
    m_pick = nullptr;
    if (!item)
        return;
    m_pick = new QComboBox;
    fillPickList(*item);
    // Queued: the choice rebuilds the tree, which deletes this combo box.
    connect(m_pick, &QComboBox::activated, this, &StructureMatchingDialog::chooseEntry, Qt::QueuedConnection);
    m_tree->setItemWidget(item, 1, m_pick);
}

void StructureMatchingDialog::fillPickList(QTreeWidgetItem& item)
{
    const StructureNodeLevel level = StructureNodeLevelOf(item);
    store::RowSet rows = [&] {
        switch (level) {
        case StructureNodeLevel::SingleProject:
            return matching::ControlSingleProjects(m_db, m_controlId);
        case StructureNodeLevel::UnitProject:
            // Unit projects and divisions are offered only under the control-price node the parent
            // row is linked to; an unlinked parent passes 0.
            return matching::ControlUnitProjects(m_db, m_controlId, LinkOf(item.parent()));
        default:
            return matching::ControlDivisions(m_db, m_controlId, LinkOf(item.parent()));
        }
    }();
    // Entries are numbered from 1 in list order, so the second unit project reads "  2、" followed
    // by its name. Each entry carries the control-price key as its data.
    for (int position = 1; !rows.atEnd(); rows.next(), ++position)
        m_pick->addItem(IndentOf(level) % QString::number(position) % u"、" % rows.value(1).toString(),
                        rows.value(0).toLongLong());
    // An unlinked row, or a link not in the list, makes findData return -1, so no entry is shown
    // as chosen.
    m_pick->setCurrentIndex(m_pick->findData(LinkOf(&item)));
}

void StructureMatchingDialog::chooseEntry(int index)
{
    QTreeWidgetItem* item = m_tree->currentItem();
    // The index is checked against the current combo box because the queued call may arrive after
    // the list changed.
    if (!item || !m_pick || index < 0 || index >= m_pick->count())
        return;
    // Level and key are copied before rebuild deletes item.
    const StructureNodeLevel level = StructureNodeLevelOf(*item);
    const qint64 key = StructureNodeKey(*item);
    writeLink(*item, m_pick->itemData(index).toLongLong());
    rebuild();
    // Keep the user on the row just linked, so the next choice needs no search.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (StructureNodeLevelOf(**it) == level && StructureNodeKey(**it) == key)
            m_tree->setCurrentItem(*it);
}

void StructureMatchingDialog::writeLink(QTreeWidgetItem& item, qint64 controlKey)
{
    const qint64 key = StructureNodeKey(item);
    const StructureNodeLevel node = StructureNodeLevelOf(item);
    // Any node that is neither a single nor a unit project, including the root level, is written
    // as a division.
    const matching::StructureLevel level =
        node == StructureNodeLevel::SingleProject ? matching::StructureLevel::SingleProject
        : node == StructureNodeLevel::UnitProject ? matching::StructureLevel::UnitProject
                                                  : matching::StructureLevel::Division;
    RunGuarded(this, [&] {
        matching::LinkStructureNode(m_db, m_controlId, m_bidderId, m_projectId, level, key, controlKey);
    });
}

void StructureMatchingDialog::matchAutomatically()
{
    RunGuarded(this,
               [&] { matching::MatchStructureAutomatically(m_db, m_controlId, m_bidderId, m_projectId); });
    // The tree is rebuilt even when the automatic match failed, so it shows whatever was written.
    rebuild();
}

void StructureMatchingDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitColumns();
}

void StructureMatchingDialog::fitColumns()
{
    // Each column gets half the tree's width less 20 pixels; a 640-pixel tree gives two 300-pixel
    // columns.
    const int width = m_tree->width() / 2 - 20;
    m_tree->setColumnWidth(0, width);
    m_tree->setColumnWidth(1, width);
}

} // namespace bidreview::ui
