/*
 * Marks control-price materials (YSJG rows) as main materials and spreads the mark to the rows
 * that share the material's BZ key within a chosen scope. MarkMaterial wraps WriteMaterialMark in
 * a unit of work and adds one decision-record row when something was written. WriteMaterialMark
 * reads the material's key and owner columns and issues a single UPDATE whose scope clause comes
 * from ScopeCondition.
 */
#include "registration/MaterialMarking.h"

#include "store/Database.h"
#include "store/DecisionRecord.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

namespace bidreview::registration {

namespace {

// The numbered placeholders refer to positions in the parameter list that WriteMaterialMark binds:
// ?3 TBRID, ?4 DXGCID, ?5 DWGCID. The whole-project case falls through to the owner condition.
QString ScopeCondition(MaterialMarkingScope scope)
{
    switch (scope) {
    case MaterialMarkingScope::SingleProject:
        return QStringLiteral("DXGCID=?4");
    case MaterialMarkingScope::UnitProject:
        return QStringLiteral("DWGCID=?5");
    case MaterialMarkingScope::WholeProject:
        break;
    }
    return QStringLiteral("TBRID=?3");
}

} // namespace

int MarkMaterial(store::Database& db, qint64 material, bool mark, MaterialMarkingScope scope)
{
    store::UnitOfWork work(db);
    const int written = WriteMaterialMark(db, material, mark, scope);
    // The record row is written only when a row changed, so an unknown material leaves no record;
    // the unit is committed either way.
    if (written > 0)
        store::RecordDecision(
            db, {.action = mark ? QStringLiteral("标记主要材料") : QStringLiteral("取消主要材料"),
                 .objectTable = QStringLiteral("YSJG"),
                 .objectKey = QString::number(material),
                 .after = QStringLiteral("%1 项").arg(written)});
    work.commit();
    return written;
}

int WriteMaterialMark(store::Database& db, qint64 material, bool mark, MaterialMarkingScope scope)
{
    store::RowSet row =
        db.query(QStringLiteral("SELECT BZ, TBRID, DXGCID, DWGCID FROM YSJG WHERE CLID=?1"), {material});
    // An unknown CLID writes nothing and returns 0.
    if (row.isEmpty())
        return 0;
    // An empty key says nothing about which materials are the same, so it stays with the one row.
    return db.execute(
        QStringLiteral("UPDATE YSJG SET iszyxm=?1 WHERE CLID=?6 OR (ifnull(?2,'')<>'' AND BZ=?2 AND ") +
            ScopeCondition(scope) + QLatin1Char(')'),
        {mark ? 1 : 0, row.value(QStringLiteral("BZ")), row.value(QStringLiteral("TBRID")),
         row.value(QStringLiteral("DXGCID")), row.value(QStringLiteral("DWGCID")), material});
}

} // namespace bidreview::registration
