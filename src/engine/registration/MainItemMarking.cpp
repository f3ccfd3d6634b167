/*
 * Builds SQL conditions and row queries for the main-item and main-material marking screens, and
 * writes the iszyxm mark on bill items (FBFX), measure items (DECS) and materials (YSJG). SqlPiece
 * fragments are combined with andWith, which appends each fragment's positional values in step
 * with its placeholders. Every query starts from the control price's TBRID, then narrows by
 * structure node and, for materials, by kind and search filter. Each marking entry point runs in
 * its own unit of work and records a decision row.
 */
#include "registration/MainItemMarking.h"

#include "core/LikeFilter.h"
#include "core/NumberParse.h"
#include "store/Database.h"
#include "store/DecisionRecord.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

using namespace Qt::StringLiterals;

namespace bidreview::registration {

namespace {

// One condition with a single anonymous placeholder and its bound value.
SqlPiece Piece(const QString& sql, const QVariant& value)
{
    return {sql, {value}};
}

QString TableName(MainItemTable table)
{
    return table == MainItemTable::BillItems ? u"FBFX"_s : u"DECS"_s;
}

QString KeyColumn(MainItemTable table)
{
    return table == MainItemTable::BillItems ? u"QDID"_s : u"CSID"_s;
}

// The stored kind letters, in the order of MaterialKind from Labour on.
const QStringList& KindLetters()
{
    // MaterialFilterCondition reads kind k as letters[k-1], so kind 2 filters CLBZ='B' and kind 0
    // adds no kind condition.
    static const QStringList letters{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s};
    return letters;
}

SqlPiece ExactSearch(const MaterialFilter& filter)
{
    switch (filter.field) {
    case MaterialSearchField::Code:
        return Piece(u"BH=?"_s, filter.text);
    case MaterialSearchField::Name:
        return Piece(u"MC=?"_s, filter.text);
    case MaterialSearchField::Specification:
        return Piece(u"GG=?"_s, filter.text);
    case MaterialSearchField::UnitPrice:
        break;
    }
    // The price text is parsed to a number before binding, so DJ is compared numerically rather
    // than as text.
    return Piece(u"DJ=?"_s, core::ParseFloat(filter.text));
}

SqlPiece LikeSearch(const MaterialFilter& filter)
{
    QString column;
    switch (filter.field) {
    case MaterialSearchField::Code:
        column = u"BH"_s;
        break;
    case MaterialSearchField::Name:
        column = u"BZ"_s; // the material key holds the name the user knows it by
        break;
    case MaterialSearchField::Specification:
        column = u"GG"_s;
        break;
    case MaterialSearchField::UnitPrice:
        return ExactSearch(filter); // a price is only ever compared whole
    }
    core::LikeCondition like;
    // The clause and its values come from LikeFilter for the chosen column and are passed on
    // unchanged.
    core::LikeFilter(column, filter.text, u"%"_s, like);
    return {like.sql, like.values};
}

SqlPiece WhereControl(qint64 control, const SqlPiece& condition)
{
    // TBRID comes first; an empty node condition leaves just "TBRID=?".
    SqlPiece where = Piece(u"TBRID=?"_s, control);
    where.andWith(condition);
    return where;
}

QList<qint64> MaterialsToWrite(store::Database& db, qint64 control, StructureNode node, bool mark)
{
    SqlPiece where = WhereControl(control, MaterialNodeCondition(node));
    where.andWith(Piece(mark ? u"iszyxm=?"_s : u"iszyxm<>?"_s, 0));
    store::RowSet rows =
        db.query(u"SELECT CLID FROM YSJG WHERE "_s + where.sql + u" ORDER BY CLID"_s, where.values);
    QList<qint64> materials;
    for (; !rows.atEnd(); rows.next())
        materials << rows.value(u"CLID"_s).toLongLong();
    return materials;
}

} // namespace

void SqlPiece::andWith(const SqlPiece& other)
{
    // An empty operand is ignored. Otherwise it is parenthesised so an OR inside cannot bind
    // across, and its values follow the existing ones in placeholder order, e.g. "TBRID=?" with
    // "DWGCID=?" gives "TBRID=? and (DWGCID=?)" bound to [control, key].
    if (other.isEmpty())
        return;
    if (!sql.isEmpty())
        sql += u" and "_s;
    sql += QLatin1Char('(') + other.sql + QLatin1Char(')');
    values += other.values;
}

SqlPiece ItemNodeCondition(StructureNode node)
{
    switch (node.level) {
    case StructureLevel::SingleProject:
        return Piece(u"DXGCID=?"_s, node.key);
    case StructureLevel::UnitProject:
        return Piece(u"DWGCID=?"_s, node.key);
    case StructureLevel::Division:
        return Piece(u"FBID=?"_s, node.key);
    case StructureLevel::Project:
        break;
    }
    // The Project level, like any other unlisted level, gives an empty piece, so callers filter on
    // TBRID alone.
    return {};
}

SqlPiece MaterialNodeCondition(StructureNode node)
{
    // Prices belong to the unit project, so a division stands for the whole unit project.
    if (node.level == StructureLevel::Division)
        return Piece(u"DWGCID=(SELECT DWGCID FROM FB WHERE FBID=?)"_s, node.key);
    return ItemNodeCondition(node);
}

QStringList MaterialKindCaptions()
{
    return {u"全部"_s, u"人工"_s, u"材料"_s, u"机械"_s, u"半成品"_s, u"设备"_s};
}

QStringList MaterialSearchFieldCaptions()
{
    return {u"材料编号"_s, u"材料名称"_s, u"材料规格"_s, u"材料单价"_s};
}

SqlPiece MaterialFilterCondition(const MaterialFilter& filter)
{
    SqlPiece condition;
    const int kind = int(filter.kind);
    // Kinds outside 1..5 add no kind condition.
    if (kind > 0 && kind <= KindLetters().size())
        condition.andWith(Piece(u"CLBZ=?"_s, KindLetters().at(kind - 1)));
    // Empty search text adds no condition, even with exact set.
    if (!filter.text.isEmpty())
        condition.andWith(filter.exact ? ExactSearch(filter) : LikeSearch(filter));
    return condition;
}

SqlPiece MainItemRows(MainItemTable table, qint64 control, StructureNode node)
{
    const SqlPiece where = WhereControl(control, ItemNodeCondition(node));
    // The mark is selected a second time as zyxm; rows come back in key order.
    return {u"SELECT *, iszyxm AS zyxm FROM "_s + TableName(table) + u" WHERE "_s + where.sql +
                u" ORDER BY "_s + KeyColumn(table),
            where.values};
}

SqlPiece MaterialRows(qint64 control, StructureNode node, const MaterialFilter& filter)
{
    SqlPiece where = WhereControl(control, MaterialNodeCondition(node));
    where.andWith(MaterialFilterCondition(filter));
    // LBMC: the kind as the user names it, since the stored letter means nothing on screen.
    return {
        u"SELECT *, iszyxm AS zyxm, CASE CLBZ WHEN 'A' THEN '人工' WHEN 'B' THEN '材料' WHEN 'C' THEN '机械' "
        "WHEN 'D' THEN '半成品' WHEN 'E' THEN '设备' ELSE CLBZ END AS LBMC FROM YSJG WHERE "_s +
            where.sql + u" ORDER BY CLID"_s,
        where.values};
}

namespace {

int WriteMainMark(store::Database& db, MainItemTable table, qint64 key, bool mark)
{
    // Returns the number of rows updated, 0 when no row has that key.
    return db.execute(u"UPDATE "_s + TableName(table) + u" SET iszyxm=?1 WHERE "_s + KeyColumn(table) +
                          u"=?2"_s,
                      {mark ? 1 : 0, key});
}

// One row per action: a single item names its key, a block or a node the number of rows written.
void RecordMainMark(store::Database& db, const QString& table, const QString& key, bool mark, int written)
{
    store::RecordDecision(db,
                          {.action = mark ? QStringLiteral("标记主要项目") : QStringLiteral("取消主要项目"),
                           .objectTable = table,
                           .objectKey = key,
                           .after = QStringLiteral("%1 项").arg(written)});
}

} // namespace

int MarkMainItem(store::Database& db, MainItemTable table, qint64 key, bool mark)
{
    store::UnitOfWork work(db);
    // No decision is recorded when no row matched, but the unit of work still commits.
    const int written = WriteMainMark(db, table, key, mark);
    if (written > 0)
        RecordMainMark(db, TableName(table), QString::number(key), mark, written);
    work.commit();
    return written;
}

int MarkMainItems(store::Database& db, MainItemTable table, const QList<qint64>& keys, bool mark)
{
    store::UnitOfWork work(db);
    int written = 0;
    for (const qint64 key : keys)
        written += WriteMainMark(db, table, key, mark);
    // Unlike the single mark, this always records, even when nothing was written; the key text
    // counts the selected keys, not the written rows.
    RecordMainMark(db, TableName(table), QStringLiteral("选中的 %1 行").arg(keys.size()), mark, written);
    work.commit();
    return written;
}

int MarkMainItemsInNode(store::Database& db, MainItemTable table, qint64 control, StructureNode node,
                        bool mark)
{
    store::UnitOfWork work(db);
    const SqlPiece where = WhereControl(control, ItemNodeCondition(node));
    // The mark's placeholder precedes the WHERE placeholders, so its value is put first in the
    // list.
    const int written = db.execute(u"UPDATE "_s + TableName(table) + u" SET iszyxm=? WHERE "_s + where.sql,
                                   QVariantList{mark ? 1 : 0} + where.values);
    // The key text names the node as its level number and key.
    RecordMainMark(db, TableName(table), QStringLiteral("节点 %1:%2").arg(int(node.level)).arg(node.key),
                   mark, written);
    work.commit();
    return written;
}

int MarkMaterials(store::Database& db, const QList<qint64>& materials, bool mark, MaterialMarkingScope scope)
{
    store::UnitOfWork transaction(db);
    int written = 0;
    for (const qint64 material : materials) {
        const QVariant current = db.scalar(u"SELECT iszyxm FROM YSJG WHERE CLID=?1"_s, {material});
        // Materials without a row (null) are skipped, as are rows already in the requested state;
        // any nonzero iszyxm counts as marked.
        if (current.isNull() || (current.toInt() != 0) == mark)
            continue;
        written += WriteMaterialMark(db, material, mark, scope);
    }
    // Recorded even when no material was written.
    store::RecordDecision(db,
                          {.action = mark ? QStringLiteral("标记主要材料") : QStringLiteral("取消主要材料"),
                           .objectTable = QStringLiteral("YSJG"),
                           .objectKey = QStringLiteral("选中的 %1 项").arg(materials.size()),
                           .after = QStringLiteral("%1 项").arg(written)});
    transaction.commit();
    return written;
}

int MarkMaterialsInNode(store::Database& db, qint64 control, StructureNode node, bool mark,
                        MaterialMarkingScope scope)
{
    // MaterialsToWrite already leaves out rows in the requested state; MarkMaterials checks each
    // one again inside its own transaction.
    return MarkMaterials(db, MaterialsToWrite(db, control, node, mark), mark, scope);
}

bool IsControlPriceRow(store::Database& db, const QString& table, const QString& keyColumn, qint64 key,
                       qint64 control)
{
    // Table and column are spliced into the SQL text; only key and control are bound. True when at
    // least one row with that key has the given TBRID.
    return db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2=?1 AND TBRID=?2").arg(table, keyColumn),
                     {key, control})
               .toInt() > 0;
}

} // namespace bidreview::registration
