#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

class QTreeWidget;
class QTreeWidgetItem;

namespace bidreview::core {
class SysConfig;
}

namespace bidreview::store {
class Database;
class DataModule;
} // namespace bidreview::store

namespace bidreview::ui {

// The level a node of a structure tree stands for; the root is the open project itself.
enum class StructureNodeLevel { Project = 0, SingleProject = 1, UnitProject = 2, Division = 3 };

// Every node keeps its key (DXGCID, DWGCID or FBID; 0 for the root) under Qt::UserRole and its
// level under StructureLevelRole, so review screens can load the node's rows without parsing captions.
inline constexpr int StructureKeyRole = Qt::UserRole;
inline constexpr int StructureLevelRole = Qt::UserRole + 1;

// Fills the tree with the structure of one side (a bidder's or the control price's TBRID): a root
// captioned rootCaption, its single projects, their unit projects and, when wanted, their divisions.
// Only nodes that reach down to a division are shown, since a branch without divisions holds nothing
// to review. Throws DatabaseError when the query fails; the tree is then left empty.
void BuildStructureTree(QTreeWidget& tree, store::Database& db, const QString& rootCaption, qint64 tbrId,
                        bool withDivisions);
// The same for the open project of data, captioned with its name.
void BuildStructureTree(QTreeWidget& tree, const store::DataModule& data, qint64 tbrId, bool withDivisions);

// Draws the tree's selected node in the given colour (the setting 选择节点颜色), also while the tree
// has no focus, so the node being reviewed stays visible while the user works in the grid.
void SetSelectedNodeColor(QTreeWidget& tree, const QColor& color);
void SetSelectedNodeColor(QTreeWidget& tree, const core::SysConfig& settings);

qint64 StructureNodeKey(const QTreeWidgetItem& item);
StructureNodeLevel StructureNodeLevelOf(const QTreeWidgetItem& item);

} // namespace bidreview::ui
