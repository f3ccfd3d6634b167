/*
 * Converts between lists of registration::StructureNode and QTreeWidget items for the trees of the
 * non-standard import, in both directions. FillStructureTree builds the items recursively through
 * StructureItem, which stores each node's key and level in item data roles. TreeStructure walks
 * the items back through NodeOf, reading those roles, so any reordering done in the tree is what
 * comes back. ExpandToLevel reads the same stored level to decide which items to open.
 */
#include "registration/NonStandardTrees.h"

#include <QTreeWidget>

namespace bidreview::ui {

namespace {

// Unit projects get their tick in the third column, after the name in column 0 and the specialty
// in column 1.
constexpr int kTickColumn = 2;

registration::StructureNode NodeOf(const QTreeWidgetItem& item)
{
    // The key comes from the item data, not from the text, and the children are read from the
    // items themselves, so nodes moved or added in the tree come back as shown.
    registration::StructureNode node{NodeKey(item), item.text(0), item.text(1), {}};
    for (int i = 0; i < item.childCount(); ++i)
        node.children.append(NodeOf(*item.child(i)));
    return node;
}

void ExpandBelow(QTreeWidgetItem& item, NonStandardLevel depth)
{
    // The comparison is strict: with depth Unit, project and single-project items open while unit
    // and division items stay closed, so units show but their divisions do not.
    item.setExpanded(NodeLevel(item) < depth);
    for (int i = 0; i < item.childCount(); ++i)
        ExpandBelow(*item.child(i), depth);
}

} // namespace

qint64 NodeKey(const QTreeWidgetItem& item)
{
    return item.data(0, NonStandardKeyRole).toLongLong();
}

NonStandardLevel NodeLevel(const QTreeWidgetItem& item)
{
    // The int stored by StructureItem is cast back unchecked; an item that lacks the role reads as
    // 0, which is Project.
    return NonStandardLevel(item.data(0, NonStandardLevelRole).toInt());
}

QTreeWidgetItem* StructureItem(const registration::StructureNode& node, NonStandardLevel level, bool ticks)
{
    auto* item = new QTreeWidgetItem({node.name, node.specialty});
    item->setData(0, NonStandardKeyRole, node.key);
    item->setData(0, NonStandardLevelRole, int(level));
    // Only unit-level items become checkable, so a tick always picks a whole unit project.
    if (ticks && level == NonStandardLevel::Unit) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(kTickColumn, Qt::Unchecked);
    }
    // Each child sits one level below its parent: a project's children are Single, theirs are
    // Unit, and so on.
    for (const registration::StructureNode& child : node.children)
        item->addChild(StructureItem(child, NonStandardLevel(int(level) + 1), ticks));
    return item;
}

void FillStructureTree(QTreeWidget& tree, const QList<registration::StructureNode>& projects, bool ticks)
{
    // Clearing first deletes the old items, so old and new content never mix.
    tree.clear();
    for (const registration::StructureNode& project : projects)
        tree.addTopLevelItem(StructureItem(project, NonStandardLevel::Project, ticks));
}

QList<registration::StructureNode> TreeStructure(const QTreeWidget& tree)
{
    QList<registration::StructureNode> projects;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        projects.append(NodeOf(*tree.topLevelItem(i)));
    return projects;
}

void ExpandToLevel(QTreeWidget& tree, NonStandardLevel depth)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        ExpandBelow(*tree.topLevelItem(i), depth);
}

} // namespace bidreview::ui
