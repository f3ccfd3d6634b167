/*
 * Imports a bidder's XML files whose project structure differs from the control price's, and lets
 * the user rearrange them to fit. The files are first imported under a staging owner and shown in
 * the right-hand "before" tree, which has tick boxes. The middle "after" tree comes from the
 * bidder's adjusted structure, auto-matched when the check box is on. The user moves ticked unit
 * projects under single projects there, reorders them and removes them. The left tree shows the
 * control price for reference. Confirm passes the middle tree's structure to
 * ApplyNonStandardImport and closes only when that succeeds.
 */
#include "registration/NonStandardImportDialog.h"

#include "bidfile/BidFileImport.h"
#include "bidfile/ProjectData.h"
#include "core/Prompter.h"
#include "registration/ControlProject.h"
#include "registration/NonStandardImport.h"
#include "registration/NonStandardTrees.h"
#include "shell/GuardedAction.h"
#include "shell/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace bidreview::ui {

namespace {

// The "选择" column; only the staged tree has this third column.
constexpr int kTickColumn = 2;

// Turns a null-terminated UTF-16 literal into a QString.
QString Text(const char16_t* text)
{
    return QString::fromUtf16(text);
}

// Climbs from a deeper item to its single-project ancestor, or returns the item itself if it is
// one. It gives null for null or for a level above Single.
QTreeWidgetItem* SingleOf(QTreeWidgetItem* item)
{
    while (item != nullptr && NodeLevel(*item) > NonStandardLevel::Single)
        item = item->parent();
    return item != nullptr && NodeLevel(*item) == NonStandardLevel::Single ? item : nullptr;
}

// Visits depth-first, each parent before its children.
void ForEachItem(QTreeWidgetItem& item, const std::function<void(QTreeWidgetItem&)>& visit)
{
    visit(item);
    for (int i = 0; i < item.childCount(); ++i)
        ForEachItem(*item.child(i), visit);
}

void ForEachItem(const QTreeWidget& tree, const std::function<void(QTreeWidgetItem&)>& visit)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        ForEachItem(*tree.topLevelItem(i), visit);
}

} // namespace

NonStandardImportDialog::NonStandardImportDialog(store::Database& db, core::Prompter& prompter, qint64 bidder,
                                                 const bidfile::ImportOptions& options, QWidget* parent)
    : QDialog(parent), m_db(db), m_prompter(prompter), m_bidder(bidder), m_options(options)
{
    setObjectName(QStringLiteral("TfrmImportOtherXML"));
    setWindowTitle(QStringLiteral("导入其他格式XML投标文件"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildHeader());
    layout->addWidget(buildTrees(), 1);
    resize(1180, 640);
    // Preparation and tree filling are guarded separately, so a failed preparation is reported and
    // the trees are still filled.
    RunGuarded(m_prompter, [&] { registration::PrepareNonStandardImport(m_db, m_bidder); });
    RunGuarded(m_prompter, [&] {
        // The control price tree is filled only here; later rebuilds leave it as it is.
        FillStructureTree(*m_control, registration::OwnerStructure(m_db, registration::ControlPriceId(m_db)));
        rebuild();
    });
}

QWidget* NonStandardImportDialog::buildHeader()
{
    auto* header = new QLabel(
        QStringLiteral("导入与预算价的工程结构不一致的投标人XML文件，例如：XML文件个数不一致；"
                       "工程项目、单项工程划分不一致。\n"
                       "您要将调整后投标人工程结构调整和预算价工程结构一致，软件将自动对应其他数据。"),
        this);
    header->setObjectName(QStringLiteral("lblHint"));
    header->setWordWrap(true);
    return header;
}

QTreeWidget* NonStandardImportDialog::makeTree(const QString& objectName, bool ticks)
{
    auto* tree = new QTreeWidget(this);
    tree->setObjectName(objectName);
    QStringList captions{QStringLiteral("项目名称"), QStringLiteral("专业名称")};
    if (ticks)
        captions << QStringLiteral("选择");
    tree->setHeaderLabels(captions);
    tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tree->header()->setStretchLastSection(false);
    tree->setColumnWidth(1, 90);
    if (ticks)
        tree->setColumnWidth(kTickColumn, 44);
    return tree;
}

QWidget* NonStandardImportDialog::buildTrees()
{
    auto* area = new QWidget(this);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    m_control = makeTree(QStringLiteral("tvYSJ"), false);
    m_adjusted = makeTree(QStringLiteral("tvTZH"), false);
    // Several files can be selected for "删除XML".
    m_staged = makeTree(QStringLiteral("tvTZQ"), true);
    m_staged->setSelectionMode(QAbstractItemView::ExtendedSelection);

    auto* options = new QHBoxLayout;
    auto* depthLabel = new QLabel(QStringLiteral("显示部位："), area);
    m_depth = new QComboBox(area);
    m_depth->setObjectName(QStringLiteral("cbxDepth"));
    m_depth->addItems({QStringLiteral("展开到工程项目"), QStringLiteral("展开到单项工程"),
                       QStringLiteral("展开到单位工程"), QStringLiteral("展开到分部工程")});
    // The combo's index is cast straight to NonStandardLevel in applyDepth, so the item order must
    // follow the levels.
    m_depth->setCurrentIndex(int(NonStandardLevel::Unit));
    depthLabel->setBuddy(m_depth);
    m_automatic = new QCheckBox(QStringLiteral("自动匹配"), area);
    m_automatic->setObjectName(QStringLiteral("chkAutoMatch"));
    m_automatic->setChecked(true);
    options->addWidget(depthLabel);
    options->addWidget(m_depth);
    options->addSpacing(16);
    options->addWidget(m_automatic);
    options->addStretch(1);

    grid->addLayout(options, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("预算价工程结构："), area), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("调整后投标人工程结构："), area), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("调整前投标人工程结构："), area), 1, 3);
    grid->addWidget(m_control, 2, 0);
    grid->addWidget(m_adjusted, 2, 1);
    grid->addWidget(buildButtons(), 2, 2);
    grid->addWidget(m_staged, 2, 3);
    for (int column : {0, 1, 3})
        grid->setColumnStretch(column, 1);

    connect(m_depth, &QComboBox::currentIndexChanged, this, &NonStandardImportDialog::applyDepth);
    // The adjusted tree is rebuilt from the database, so placements made in the tree and not yet
    // confirmed are lost.
    connect(m_automatic, &QCheckBox::toggled, this,
            [this] { RunGuarded(m_prompter, [this] { rebuildAdjusted(); }); });
    return area;
}

QWidget* NonStandardImportDialog::buildButtons()
{
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    // Each button calls its lambda on click; the button is returned so that a tooltip or the
    // default flag can be set.
    const auto add = [&](const QString& caption, const QString& name, auto slot) {
        auto* button = new QPushButton(caption, column);
        button->setObjectName(name);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, this, slot);
        return button;
    };
    add(QStringLiteral("导入XML"), QStringLiteral("btnImportXML"), [this] { chooseFiles(); });
    add(QStringLiteral("删除XML"), QStringLiteral("btnDeleteXML"), [this] { deleteFiles(); });
    layout->addSpacing(12);
    add(QStringLiteral("增加选择<<"), QStringLiteral("btnAddSelected"), [this] {
        addTicked();
    })->setToolTip(QStringLiteral("将调整前中的选择列打勾的单位工程添加到调整后中的单项工程中"));
    add(QStringLiteral("删除选择>>"), QStringLiteral("btnRemoveSelected"), [this] { removePlaced(); });
    add(QStringLiteral("上移"), QStringLiteral("btnUp"), [this] { moveSelected(-1); });
    add(QStringLiteral("下移"), QStringLiteral("btnDown"), [this] { moveSelected(1); });
    add(QStringLiteral("取消选择"), QStringLiteral("btnClearTicks"), [this] { clearTicks(); });
    layout->addStretch(1);
    add(QStringLiteral("确定(&O)"), QStringLiteral("btnOK"), [this] { confirm(); })->setDefault(true);
    add(QStringLiteral("取消(&C)"), QStringLiteral("btnCancel"), [this] { reject(); });
    return column;
}

// The first button whose caption matches exactly, or null if there is none.
QPushButton* NonStandardImportDialog::button(const QString& caption) const
{
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

void NonStandardImportDialog::rebuild()
{
    // The staged tree, with tick boxes, shows everything imported under the staging owner. Then
    // the adjusted tree is rebuilt.
    FillStructureTree(*m_staged, registration::OwnerStructure(m_db, registration::kStagingOwner), true);
    rebuildAdjusted();
}

void NonStandardImportDialog::rebuildAdjusted()
{
    FillStructureTree(*m_adjusted, registration::AdjustedStructure(m_db, m_bidder, m_automatic->isChecked()));
    applyDepth();
}

void NonStandardImportDialog::applyDepth()
{
    // The same depth is applied to all three trees.
    const auto depth = NonStandardLevel(m_depth->currentIndex());
    for (QTreeWidget* tree : {m_control, m_adjusted, m_staged})
        ExpandToLevel(*tree, depth);
}

void NonStandardImportDialog::chooseFiles()
{
    importFiles(m_prompter.chooseOpenFiles(QStringLiteral("打开文件"), Text(registration::kXmlFileFilter)));
}

void NonStandardImportDialog::importFiles(const QStringList& files)
{
    // A cancelled file dialog gives an empty list and nothing happens.
    if (files.isEmpty())
        return;
    // Each file is guarded on its own, so a failing file is reported and the rest are still
    // imported. The trees are rebuilt once at the end.
    for (const QString& file : files)
        RunGuarded(m_prompter, [&] {
            bidfile::ImportBidFile(m_db, file, registration::kStagingOwner, -1, m_options, m_prompter);
        });
    RunGuarded(m_prompter, [this] { rebuild(); });
}

void NonStandardImportDialog::deleteFiles()
{
    const QList<QTreeWidgetItem*> selected = m_staged->selectedItems();
    if (selected.isEmpty())
        return;
    // The question comes before the check below. Every selected item must be a top-level file
    // node: one child in the selection shows the message and deletes nothing.
    if (m_prompter.ask(Text(registration::kDeleteStagedFileQuestion)) != core::Prompter::Answer::Yes)
        return;
    for (QTreeWidgetItem* item : selected)
        if (item->parent() != nullptr) {
            m_prompter.inform(Text(registration::kStagedFileNodeMessage));
            return;
        }
    QList<qint64> projects;
    for (QTreeWidgetItem* item : selected)
        projects.append(NodeKey(*item));
    // A failed deletion is reported and the rest of the projects are still deleted.
    for (const qint64 project : projects)
        if (!bidfile::DeleteProjectData(m_db, project, true))
            m_prompter.error(QStringLiteral("删除XML文件失败"));
    RunGuarded(m_prompter, [this] { rebuild(); });
}

QList<QTreeWidgetItem*> NonStandardImportDialog::tickedUnits() const
{
    QList<QTreeWidgetItem*> ticked;
    ForEachItem(*m_staged, [&](QTreeWidgetItem& item) {
        // Only unit-level items with a checked tick are collected, at any depth.
        if (NodeLevel(item) == NonStandardLevel::Unit && item.checkState(kTickColumn) == Qt::Checked)
            ticked.append(&item);
    });
    return ticked;
}

bool NonStandardImportDialog::isPlaced(qint64 unit) const
{
    bool placed = false;
    // Looks for a unit with the same key anywhere in the adjusted tree.
    ForEachItem(*m_adjusted, [&](QTreeWidgetItem& item) {
        placed = placed || (NodeLevel(item) == NonStandardLevel::Unit && NodeKey(item) == unit);
    });
    return placed;
}

void NonStandardImportDialog::addTicked()
{
    // The target is the current single project, or the single project above the current item: e.g.
    // a current unit gives its parent.
    QTreeWidgetItem* target = SingleOf(m_adjusted->currentItem());
    if (target == nullptr) {
        m_prompter.inform(Text(registration::kAddUnitTargetMessage));
        return;
    }
    const QList<QTreeWidgetItem*> ticked = tickedUnits();
    if (ticked.isEmpty()) {
        m_prompter.inform(Text(registration::kAddUnitTickMessage));
        return;
    }
    for (QTreeWidgetItem* unit : ticked) {
        // Units already placed are reported and skipped; the other ticked units are still added.
        if (isPlaced(NodeKey(*unit))) {
            m_prompter.inform(registration::UnitAlreadyPlacedMessage(unit->text(0)));
            continue;
        }
        // The copy takes the unit's key and captions and only its direct children's keys and
        // names.
        registration::StructureNode node{NodeKey(*unit), unit->text(0), unit->text(1), {}};
        for (int i = 0; i < unit->childCount(); ++i)
            node.children.append({NodeKey(*unit->child(i)), unit->child(i)->text(0), {}, {}});
        target->addChild(StructureItem(node, NonStandardLevel::Unit, false));
    }
    // The ticks are cleared and the depth is applied again so the new items expand like the rest.
    clearTicks();
    applyDepth();
}

void NonStandardImportDialog::removePlaced()
{
    QTreeWidgetItem* item = m_adjusted->currentItem();
    if (item == nullptr || NodeLevel(*item) != NonStandardLevel::Unit)
        return;
    // Only unit items can be removed, and only from the tree; nothing is written until confirm.
    delete item;
}

void NonStandardImportDialog::moveSelected(int step)
{
    QTreeWidgetItem* item = m_adjusted->currentItem();
    if (item == nullptr)
        return;
    QTreeWidgetItem* parent = item->parent();
    // The item moves only among its siblings. For example, moving the first item up gives target
    // -1 and nothing happens.
    const int count = parent ? parent->childCount() : m_adjusted->topLevelItemCount();
    const int index = parent ? parent->indexOfChild(item) : m_adjusted->indexOfTopLevelItem(item);
    const int target = index + step;
    if (target < 0 || target >= count)
        return;
    // take and insert can lose the expanded state, so it is put back and the item is selected
    // again.
    const bool expanded = item->isExpanded();
    if (parent) {
        parent->takeChild(index);
        parent->insertChild(target, item);
    } else {
        m_adjusted->takeTopLevelItem(index);
        m_adjusted->insertTopLevelItem(target, item);
    }
    item->setExpanded(expanded);
    m_adjusted->setCurrentItem(item);
}

void NonStandardImportDialog::clearTicks()
{
    ForEachItem(*m_staged, [](QTreeWidgetItem& item) {
        if (NodeLevel(item) == NonStandardLevel::Unit)
            item.setCheckState(kTickColumn, Qt::Unchecked);
    });
}

void NonStandardImportDialog::confirm()
{
    bool done = false;
    {
        WaitCursor wait;
        done = RunGuarded(m_prompter, [this] {
            // The adjusted tree is passed in its current order, with the user's placements and
            // moves.
            registration::ApplyNonStandardImport(m_db, m_bidder, TreeStructure(*m_adjusted));
        });
    }
    if (done)
        accept();
}

} // namespace bidreview::ui
