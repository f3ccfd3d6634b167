#pragma once

#include "registration/MaterialMarking.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace bidreview::store {
class Database;
}

namespace bidreview::registration {

// A node of the control price's structure tree: the project itself (key 0), a single project
// (DXGCID), a unit project (DWGCID) or a division (FBID).
enum class StructureLevel { Project = 0, SingleProject = 1, UnitProject = 2, Division = 3 };

struct StructureNode
{
    StructureLevel level = StructureLevel::Project;
    qint64 key = 0;
};

// A piece of SQL with plain "?" placeholders and the values for them, in order. Statements built
// from such pieces use plain placeholders only, so the values simply follow the text.
struct SqlPiece
{
    QString sql;
    QVariantList values;

    bool isEmpty() const { return sql.isEmpty(); }
    // Joins the other piece with " and "; an empty piece adds nothing.
    void andWith(const SqlPiece& other);
};

// The two tables whose rows are marked one by one: bill items (FBFX, key QDID) and quantity-priced
// measure items (DECS, key CSID).
enum class MainItemTable { BillItems, MeasureItems };

// The rows of a node on the item pages; "全部选中" and "取消全部" write the same rows. A unit project
// takes every row of the unit project, so measure items that stand directly under it (FBID 0) are
// listed and marked with it rather than being reachable only from the single project.
SqlPiece ItemNodeCondition(StructureNode node);
// The materials of a node: a division stands for its unit project, as price lists belong to unit
// projects.
SqlPiece MaterialNodeCondition(StructureNode node);

// Kind filter of the material page, in the order of MaterialKindCaptions().
enum class MaterialKind { All = 0, Labour, Material, Machinery, SemiFinished, Equipment };
// "全部", "人工", "材料", "机械", "半成品", "设备".
QStringList MaterialKindCaptions();

// Search field of the material page, in the order of MaterialSearchFieldCaptions().
enum class MaterialSearchField { Code = 0, Name, Specification, UnitPrice };
// "材料编号", "材料名称", "材料规格", "材料单价".
QStringList MaterialSearchFieldCaptions();

struct MaterialFilter
{
    MaterialKind kind = MaterialKind::All;
    MaterialSearchField field = MaterialSearchField::Code;
    QString text;
    bool exact = false; // "完全匹配"
};

// Kind and search conditions. An empty search text adds none: an empty box means "not searching",
// and a pattern of just the wildcard would hide the rows whose field is empty.
SqlPiece MaterialFilterCondition(const MaterialFilter& filter);

// Grid queries of the control price `control`; the tick column reads the field zyxm.
SqlPiece MainItemRows(MainItemTable table, qint64 control, StructureNode node);
SqlPiece MaterialRows(qint64 control, StructureNode node, const MaterialFilter& filter);

// One item ticked or unticked in the grid. Returns the rows written (0 for an unknown key).
int MarkMainItem(store::Database& db, MainItemTable table, qint64 key, bool mark);
// Whether the control price has the row of that key in the table (FBFX/QDID, DECS/CSID, YSJG/CLID):
// only its rows carry main-item marks.
bool IsControlPriceRow(store::Database& db, const QString& table, const QString& keyColumn, qint64 key,
                       qint64 control);
// "块选择" / "块取消": the selected items. All or nothing. Returns the rows written.
int MarkMainItems(store::Database& db, MainItemTable table, const QList<qint64>& keys, bool mark);
// "全部选中" / "取消全部": every item of the control price in the node. Returns the rows written.
int MarkMainItemsInNode(store::Database& db, MainItemTable table, qint64 control, StructureNode node,
                        bool mark);

// "块选择" / "块取消" of the material page: MarkMaterial for each of the materials that does not
// already carry the mark (one marked earlier in the loop through its key is skipped). All or nothing.
// Returns the materials written.
int MarkMaterials(store::Database& db, const QList<qint64>& materials, bool mark, MaterialMarkingScope scope);

// "全部选中" / "取消选择" of the material page: MarkMaterial for every material of the control price
// in the node that is not yet marked (or, unmarking, that is marked), whatever the kind or search
// filter shows. All or nothing. Returns the materials written.
int MarkMaterialsInNode(store::Database& db, qint64 control, StructureNode node, bool mark,
                        MaterialMarkingScope scope);

} // namespace bidreview::registration
