/*
 * Builds the structure tree of one bidder from StructureRows. The tree has a root item for the
 * project, then single projects, unit projects and, optionally, divisions. Each item stores its
 * key and level in column 0's roles, which StructureNodeKey and StructureNodeLevelOf read back.
 * The file also sets the highlight color of selected nodes, either from a given color or from the
 * system settings.
 */
#include "matching/StructureTree.h"

#include "core/SysConfig.h"
#include "grid/GridColors.h"
#include "matching/StructureLists.h"
#include "store/DataModule.h"
#include "store/Database.h"
#include "store/RowSet.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QStyle>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace bidreview::ui {

namespace {

// Keeps a rebuild from painting half-filled trees; restores the previous state even on an exception.
class UpdateBracket final
{
  public:
    // Records the current update state so the destructor restores it instead of forcing updates
    // on. Nested brackets therefore leave updates off until the outermost one ends.
    explicit UpdateBracket(QTreeWidget& tree) : m_tree(tree), m_wasEnabled(tree.updatesEnabled())
    {
        m_tree.setUpdatesEnabled(false);
    }
    ~UpdateBracket() { m_tree.setUpdatesEnabled(m_wasEnabled); }
    UpdateBracket(const UpdateBracket&) = delete;
    UpdateBracket& operator=(const UpdateBracket&) = delete;

  private:
    QTreeWidget& m_tree;
    bool m_wasEnabled;
};

// A closed folder for ordinary nodes and an open one for the selected node.
QIcon NodeIcon()
{
    QStyle* style = QApplication::style();
    QIcon icon = style->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = style->standardIcon(QStyle::SP_DirOpenIcon);
    // Every size of the open icon is added in Selected mode, so the selected node shows the open
    // folder at any size.
    for (const QSize& size : open.availableSizes())
        icon.addPixmap(open.pixmap(size), QIcon::Selected);
    return icon;
}

QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const QString& caption, StructureNodeLevel level,
                         qint64 key, const QIcon& icon)
{
    auto* item = new QTreeWidgetItem(parent, {caption});
    item->setData(0, StructureKeyRole, key);
    item->setData(0, StructureLevelRole, int(level));
    item->setIcon(0, icon);
    return item;
}

} // namespace

void BuildStructureTree(QTreeWidget& tree, store::Database& db, const QString& rootCaption, qint64 tbrId,
                        bool withDivisions)
{
    UpdateBracket bracket(tree);
    tree.clear();
    store::RowSet rows = matching::StructureRows(db, tbrId);
    const QIcon icon = NodeIcon();
    auto* root = new QTreeWidgetItem(&tree, {rootCaption});
    root->setData(0, StructureKeyRole, qint64(0));
    root->setData(0, StructureLevelRole, int(StructureNodeLevel::Project));
    root->setIcon(0, icon);
    QTreeWidgetItem* single = nullptr;
    QTreeWidgetItem* unit = nullptr;
    qint64 singleKey = 0;
    qint64 unitKey = 0;
    // Rows must come grouped by single project and then by unit project, because a new node starts
    // whenever a key differs from the previous row's. Rows with keys (1,10), (1,10), (1,11),
    // (2,10) give single 1 with units 10 and 11, and single 2 with its own unit 10.
    for (; !rows.atEnd(); rows.next()) {
        const qint64 rowSingle = rows.value(u"DXGCID"_s).toLongLong();
        const qint64 rowUnit = rows.value(u"DWGCID"_s).toLongLong();
        if (!single || rowSingle != singleKey) {
            single = AddNode(root, rows.value(u"XMMC"_s).toString(), StructureNodeLevel::SingleProject,
                             rowSingle, icon);
            singleKey = rowSingle;
            // Resetting unit makes the first row of a new single project start a unit, even when
            // its unit key equals the last one.
            unit = nullptr;
        }
        if (!unit || rowUnit != unitKey) {
            unit = AddNode(single, rows.value(u"DWGCMC"_s).toString(), StructureNodeLevel::UnitProject,
                           rowUnit, icon);
            unitKey = rowUnit;
        }
        // Without divisions every row is still read, but only its single and unit projects become
        // nodes.
        if (withDivisions)
            AddNode(unit, rows.value(u"FBMC"_s).toString(), StructureNodeLevel::Division,
                    rows.value(u"FBID"_s).toLongLong(), icon);
    }
}

void BuildStructureTree(QTreeWidget& tree, const store::DataModule& data, qint64 tbrId, bool withDivisions)
{
    BuildStructureTree(tree, data.project(), data.projectName(), tbrId, withDivisions);
}

void SetSelectedNodeColor(QTreeWidget& tree, const QColor& color)
{
    QPalette palette = tree.palette();
    // Both the active and the inactive groups get the color, so the selection keeps it when the
    // tree loses focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Highlight, color);
    tree.setPalette(palette);
}

void SetSelectedNodeColor(QTreeWidget& tree, const core::SysConfig& settings)
{
    SetSelectedNodeColor(tree, ToQColor(settings.selectedNodeColor()));
}

qint64 StructureNodeKey(const QTreeWidgetItem& item)
{
    return item.data(0, StructureKeyRole).toLongLong();
}

StructureNodeLevel StructureNodeLevelOf(const QTreeWidgetItem& item)
{
    return StructureNodeLevel(item.data(0, StructureLevelRole).toInt());
}

} // namespace bidreview::ui
