/*
 * Turns unit projects imported under the staging owner, or the bidder's own, into the bidder's
 * structure. PrepareNonStandardImport first copies the control-price single projects the bidder
 * lacks. ApplyNonStandardImport walks the user's adjusted tree alongside the control price's tree
 * by position. It reassigns each unit project and its dependent rows to the bidder and the chosen
 * single project, and links it and its divisions to their control-price partners. It then deletes
 * what stayed staged and recomputes the totals, with matching and admission following in a second
 * unit of work.
 */
#include "registration/NonStandardImport.h"

#include "bidfile/ProjectData.h"
#include "core/EngineError.h"
#include "matching/ItemMatching.h"
#include "registration/BidderRegistration.h"
#include "registration/ControlProject.h"
#include "review/status/Admission.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace bidreview::registration {

namespace {

// Tables whose rows belong to a unit project and carry its owner and single project.
constexpr const char* kUnitRowTables[] = {"YSJG", "FBDE", "FBFX", "CSDE", "DECS",  "FLCS",
                                          "FB",   "QTXM", "LXXM", "GF",   "DWGCF", "RGFJC"};

// Returns the node at the same position in the other tree. A null list or a position past its end
// gives null, meaning no partner, so the node keeps its existing DYID.
const StructureNode* Partner(const QList<StructureNode>* siblings, qsizetype position)
{
    if (siblings == nullptr || position >= siblings->size())
        return nullptr;
    return &siblings->at(position);
}

// Throws unless the single project belongs to this bidder in GCXM, so units cannot be moved under
// another owner's single project.
void RequireBidderSingle(store::Database& db, qint64 bidder, qint64 single)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM GCXM WHERE DXGCID=?1 AND TBRID=?2"), {single, bidder})
            .toLongLong() == 0)
        throw core::EngineError(QStringLiteral("单项工程（%1）不属于当前投标人").arg(single));
}

// A unit project can be placed only while it belongs to the bidder or to the staging owner;
// otherwise it was deleted or taken elsewhere since the tree was built.
void RequirePlaceableUnit(store::Database& db, qint64 bidder, const StructureNode& unit)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM DWGC WHERE DWGCID=?1 AND TBRID IN (?2, ?3)"),
                  {unit.key, bidder, kStagingOwner})
            .toLongLong() == 0)
        throw core::EngineError(QStringLiteral("单位工程“%1”已不存在").arg(unit.name));
}

// Every table in kUnitRowTables is moved by its DWGCID. FBDEHL and CSDEHL are reached through the
// FBDE and CSDE rows of this unit by DEID, and only their TBRID changes.
void MoveUnit(store::Database& db, qint64 bidder, qint64 single, qint64 unit)
{
    db.execute(QStringLiteral("UPDATE DWGC SET TBRID=?1, DXGCID=?2 WHERE DWGCID=?3"), {bidder, single, unit});
    for (const char* table : kUnitRowTables)
        db.execute(
            QStringLiteral("UPDATE %1 SET TBRID=?1, DXGCID=?2 WHERE DWGCID=?3").arg(QLatin1StringView(table)),
            {bidder, single, unit});
    db.execute(QStringLiteral("UPDATE FBDEHL SET TBRID=?1 WHERE EXISTS"
                              " (SELECT 1 FROM FBDE d WHERE d.DEID=FBDEHL.DEID AND d.DWGCID=?2)"),
               {bidder, unit});
    db.execute(QStringLiteral("UPDATE CSDEHL SET TBRID=?1 WHERE EXISTS"
                              " (SELECT 1 FROM CSDE d WHERE d.DEID=CSDEHL.DEID AND d.DWGCID=?2)"),
               {bidder, unit});
}

// Divisions pair by position as well. A unit with 3 divisions and a partner with 2 links its first
// two divisions and leaves the third with its old DYID.
void PlaceUnit(store::Database& db, qint64 bidder, qint64 single, const StructureNode& unit,
               const StructureNode* partner)
{
    RequirePlaceableUnit(db, bidder, unit);
    MoveUnit(db, bidder, single, unit.key);
    if (partner == nullptr)
        return;
    db.execute(QStringLiteral("UPDATE DWGC SET DYID=?1 WHERE DWGCID=?2"), {partner->key, unit.key});
    for (qsizetype d = 0; d < unit.children.size(); ++d)
        if (const StructureNode* division = Partner(&partner->children, d))
            db.execute(QStringLiteral("UPDATE FB SET DYID=?1 WHERE FBID=?2 AND DWGCID=?3"),
                       {division->key, unit.children.at(d).key, unit.key});
}

// Three levels are paired by index: project p with control project p, its single s with that
// project's single s, and unit u with that single's unit u. Where the control tree runs out, every
// partner below is null.
void PlaceUnits(store::Database& db, qint64 bidder, const QList<StructureNode>& adjusted,
                const QList<StructureNode>& control)
{
    for (qsizetype p = 0; p < adjusted.size(); ++p) {
        const StructureNode* controlProject = Partner(&control, p);
        const QList<StructureNode>& singles = adjusted.at(p).children;
        for (qsizetype s = 0; s < singles.size(); ++s) {
            // Checked before any unit of this single project moves; the exception aborts the whole
            // unit of work in ApplyNonStandardImport.
            RequireBidderSingle(db, bidder, singles.at(s).key);
            const StructureNode* controlSingle =
                Partner(controlProject ? &controlProject->children : nullptr, s);
            const QList<StructureNode>& units = singles.at(s).children;
            for (qsizetype u = 0; u < units.size(); ++u)
                PlaceUnit(db, bidder, singles.at(s).key, units.at(u),
                          Partner(controlSingle ? &controlSingle->children : nullptr, u));
        }
    }
}

// Totals are built bottom-up. Each single project's JE becomes the sum of its units' GCZJ, then
// each project's GCZJ the sum of those JE, then the bidder total. Reversing the first two would
// sum stale JE values. A single project without units gets 0 through IFNULL.
void RecomputeTotals(store::Database& db, qint64 bidder)
{
    db.execute(QStringLiteral("UPDATE GCXM SET JE=(SELECT IFNULL(SUM(u.GCZJ),0) FROM DWGC u"
                              " WHERE u.DXGCID=GCXM.DXGCID) WHERE TBRID=?1"),
               {bidder});
    db.execute(QStringLiteral("UPDATE GCMS SET GCZJ=(SELECT IFNULL(SUM(s.JE),0) FROM GCXM s"
                              " WHERE s.XMID=GCMS.XMID) WHERE TBRID=?1"),
               {bidder});
    bidfile::UpdateBidderTotal(db, bidder);
}

} // namespace

QString UnitAlreadyPlacedMessage(const QString& name)
{
    return QStringLiteral("单位工程“%1”已经被添加，请选择其他单位工程").arg(name);
}

void PrepareNonStandardImport(store::Database& db, qint64 bidder)
{
    store::UnitOfWork work(db);
    // The NOT EXISTS test on DYID makes reopening the window add no duplicates. The inner JOIN
    // drops control single projects whose project has no bidder row linked to it.
    db.execute(QStringLiteral("INSERT INTO GCXM (XH, XMMC, TBRID, DYID, XMID)"
                              " SELECT d.XH, d.XMMC, ?1, d.DXGCID, g.XMID FROM GCXM d"
                              " JOIN GCMS g ON g.DYID=d.XMID AND g.TBRID=?1"
                              " WHERE d.TBRID=?2 AND NOT EXISTS"
                              " (SELECT 1 FROM GCXM t WHERE t.TBRID=?1 AND t.DYID=d.DXGCID)"
                              " ORDER BY d.DXGCID"),
               {bidder, ControlPriceId(db)});
    work.commit();
}

void ApplyNonStandardImport(store::Database& db, qint64 bidder, const QList<StructureNode>& adjusted)
{
    const qint64 control = ControlPriceId(db);
    {
        store::UnitOfWork work(db);
        PlaceUnits(db, bidder, adjusted, OwnerStructure(db, control));
        DeleteBidder(db, kStagingOwner, true);
        RecomputeTotals(db, bidder);
        work.commit();
    }
    // This unit opens only after the placement has committed, so a failure in matching or
    // admission leaves the placement in place.
    store::UnitOfWork work(db);
    matching::MatchItems(db, control, bidder);
    review::AdmitBidders(db, bidder);
    work.commit();
}

} // namespace bidreview::registration
