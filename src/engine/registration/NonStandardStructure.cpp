/*
 * Builds the structure trees of the non-standard import window from GCMS, GCXM, DWGC and FB. Nodes
 * turns a three-column query (key, name, specialty) into childless nodes, and the level helpers
 * fill children top-down in key order. OwnerStructure lists an owner's own tree. AdjustedStructure
 * with automatic matching instead fills each bidder single project with one unit project chosen
 * per control-price unit. It shares one placed set across the whole walk, so no unit project
 * appears twice.
 */
#include "registration/NonStandardStructure.h"

#include "registration/ControlProject.h"
#include "store/Database.h"
#include "store/RowSet.h"

#include <QSet>

namespace bidreview::registration {

namespace {

// Columns are read by position: 0 the key, 1 the name, 2 the specialty. Queries without a
// specialty select '' as the third column.
QList<StructureNode> Nodes(store::Database& db, const QString& sql, const QVariantList& params)
{
    QList<StructureNode> nodes;
    for (store::RowSet rows = db.query(sql, params); !rows.atEnd(); rows.next())
        nodes.append({rows.value(0).toLongLong(), rows.value(1).toString(), rows.value(2).toString(), {}});
    return nodes;
}

QList<StructureNode> Divisions(store::Database& db, qint64 unit)
{
    return Nodes(db, QStringLiteral("SELECT FBID, FBMC, '' FROM FB WHERE DWGCID=?1 ORDER BY FBID"), {unit});
}

StructureNode WithDivisions(store::Database& db, StructureNode unit)
{
    unit.children = Divisions(db, unit.key);
    return unit;
}

QList<StructureNode> OwnUnits(store::Database& db, qint64 single)
{
    QList<StructureNode> units;
    for (const StructureNode& unit :
         Nodes(db, QStringLiteral("SELECT DWGCID, DWGCMC, ZYLB FROM DWGC WHERE DXGCID=?1 ORDER BY DWGCID"),
               {single}))
        units.append(WithDivisions(db, unit));
    return units;
}

// Chosen by project key only, not by owner.
QList<StructureNode> Singles(store::Database& db, qint64 project)
{
    return Nodes(db, QStringLiteral("SELECT DXGCID, XMMC, '' FROM GCXM WHERE XMID=?1 ORDER BY DXGCID"),
                 {project});
}

QList<StructureNode> Projects(store::Database& db, qint64 owner)
{
    return Nodes(db,
                 QStringLiteral("SELECT XMID, CASE WHEN IFNULL(GCMC,'')='' THEN XMMC ELSE GCMC END, ZYLB"
                                " FROM GCMS WHERE TBRID=?1 ORDER BY XMID"),
                 {owner});
}

// The unit project to show for one control-price unit project under single project `single`.
qint64 MatchedUnit(store::Database& db, qint64 bidder, qint64 single, const StructureNode& control,
                   const QSet<qint64>& placed)
{
    // First choice: the bidder's unit under this single project linked to the control unit, the
    // lowest DWGCID if several, unless it is already placed. The isValid and isNull tests cover
    // both no row and a NULL key.
    const QVariant own = db.scalar(
        QStringLiteral("SELECT DWGCID FROM DWGC WHERE DXGCID=?1 AND TBRID=?2 AND DYID=?3 ORDER BY DWGCID"),
        {single, bidder, control.key});
    if (own.isValid() && !own.isNull() && !placed.contains(own.toLongLong()))
        return own.toLongLong();
    // A specialty is compared by its first character: the files name the same trade in longer or
    // shorter forms ("建筑" / "建筑工程").
    store::RowSet staged =
        db.query(QStringLiteral("SELECT DWGCID FROM DWGC WHERE TBRID=?1 AND DWGCMC=?2"
                                " AND SUBSTR(IFNULL(ZYLB,''),1,1)=SUBSTR(?3,1,1) ORDER BY DWGCID"),
                 {kStagingOwner, control.name, control.specialty});
    // Second choice: the lowest-keyed staged unit of the same name not yet placed. A control unit
    // with specialty "建筑工程" accepts a staged "建筑". Returning 0 tells the caller to show nothing
    // for that control unit.
    for (; !staged.atEnd(); staged.next())
        if (!placed.contains(staged.value(0).toLongLong()))
            return staged.value(0).toLongLong();
    return 0;
}

QList<StructureNode> MatchedUnits(store::Database& db, qint64 bidder, qint64 single, QSet<qint64>& placed)
{
    // The control single project is the DYID of the bidder's single project. When that is NULL,
    // the unit query runs with DXGCID 0.
    const QVariant controlSingle =
        db.scalar(QStringLiteral("SELECT DYID FROM GCXM WHERE DXGCID=?1"), {single});
    QList<StructureNode> units;
    const QList<StructureNode> controlUnits =
        Nodes(db, QStringLiteral("SELECT DWGCID, DWGCMC, ZYLB FROM DWGC WHERE DXGCID=?1 ORDER BY DWGCID"),
              {controlSingle.isNull() ? QVariant(qint64(0)) : controlSingle});
    for (const StructureNode& control : controlUnits) {
        const qint64 unit = MatchedUnit(db, bidder, single, control, placed);
        if (unit <= 0)
            continue;
        // Recording the unit before the next control unit is matched keeps one staged unit from
        // serving two control units. This holds across single projects too, as the set comes from
        // AdjustedStructure.
        placed.insert(unit);
        // The unit is re-read by key to get its name and specialty, whichever of the two sources
        // it came from.
        units.append(WithDivisions(
            db, Nodes(db, QStringLiteral("SELECT DWGCID, DWGCMC, ZYLB FROM DWGC WHERE DWGCID=?1"), {unit})
                    .constFirst()));
    }
    return units;
}

} // namespace

QList<StructureNode> OwnerStructure(store::Database& db, qint64 owner)
{
    QList<StructureNode> projects = Projects(db, owner);
    for (StructureNode& project : projects) {
        project.children = Singles(db, project.key);
        for (StructureNode& single : project.children)
            single.children = OwnUnits(db, single.key);
    }
    return projects;
}

QList<StructureNode> AdjustedStructure(store::Database& db, qint64 bidder, bool automatic)
{
    // Without matching, the tree is exactly the bidder's own.
    if (!automatic)
        return OwnerStructure(db, bidder);
    QSet<qint64> placed;
    QList<StructureNode> projects = Projects(db, bidder);
    for (StructureNode& project : projects) {
        project.children = Singles(db, project.key);
        for (StructureNode& single : project.children)
            single.children = MatchedUnits(db, bidder, single.key, placed);
    }
    return projects;
}

} // namespace bidreview::registration
