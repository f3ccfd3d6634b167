#pragma once

#include "registration/NonStandardStructure.h"

#include <QList>

class QTreeWidget;
class QTreeWidgetItem;

namespace bidreview::ui {

// Levels of the nodes in the trees of the non-standard import: project row, single project, unit
// project, division. Each node keeps its key under NonStandardKeyRole and its level under
// NonStandardLevelRole.
enum class NonStandardLevel { Project = 0, Single = 1, Unit = 2, Division = 3 };
inline constexpr int NonStandardKeyRole = Qt::UserRole;
inline constexpr int NonStandardLevelRole = Qt::UserRole + 1;

// Replaces the tree's content; with `ticks`, unit projects get the tick column "选择".
void FillStructureTree(QTreeWidget& tree, const QList<registration::StructureNode>& projects,
                       bool ticks = false);
// One node with everything below it, for the level given.
QTreeWidgetItem* StructureItem(const registration::StructureNode& node, NonStandardLevel level, bool ticks);
// The tree read back, in the order shown.
QList<registration::StructureNode> TreeStructure(const QTreeWidget& tree);

qint64 NodeKey(const QTreeWidgetItem& item);
NonStandardLevel NodeLevel(const QTreeWidgetItem& item);

// "显示部位：": nodes above `depth` are expanded, the others collapsed.
void ExpandToLevel(QTreeWidget& tree, NonStandardLevel depth);

} // namespace bidreview::ui
