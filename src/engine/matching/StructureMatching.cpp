/*
 * Links a bidder's single projects (GCXM), unit projects (DWGC) and divisions (FB) to the control
 * price's through their DYID columns. It matches by equal names, then by position for what stays
 * unlinked, or sets one node by hand. Each by-name step first clears its level's links in scope.
 * It then looks for partners under the control node that the parent's DYID points at, so the
 * levels must run top-down. Scope texts are subqueries spliced in with arg, and every statement
 * reads the same three-value parameter list.
 */
#include "matching/StructureMatching.h"

#include "store/Database.h"
#include "store/DecisionRecord.h"
#include "store/UnitOfWork.h"

#include <QString>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::matching {

// Every statement below binds ?1 = bidder, ?2 = control price, ?3 = the node the operation works
// under; the scope texts are subqueries over those parameters.
namespace {

// The bidder's single projects of project ?3.
const QString kSingleProjectsOfProject = u"SELECT DXGCID FROM GCXM WHERE TBRID = ?1 AND XMID = ?3"_s;
// The bidder's single project ?3 alone.
const QString kOneSingleProject = u"SELECT DXGCID FROM GCXM WHERE TBRID = ?1 AND DXGCID = ?3"_s;
// The bidder's unit project ?3 alone.
const QString kOneUnitProject = u"SELECT DWGCID FROM DWGC WHERE TBRID = ?1 AND DWGCID = ?3"_s;

// Nests a single-project scope. For example, with kOneSingleProject it yields the unit projects of
// single project ?3.
QString UnitProjectsUnder(const QString& singleProjects)
{
    return u"SELECT DWGCID FROM DWGC WHERE TBRID = ?1 AND DXGCID IN (%1)"_s.arg(singleProjects);
}

// The order fixes the placeholders: ?1 is the bidder, ?2 the control price, ?3 the node.
store::SqlParams Params(qint64 bidderId, qint64 controlId, qint64 nodeId)
{
    return {bidderId, controlId, nodeId};
}

void MarkNegativePrices(store::Database& db, qint64 bidderId)
{
    // Only ever set here: the flag may also come from the reviewers, and item matching
    // recomputes it for linked bill items.
    db.execute(u"UPDATE FBFX SET isFS = 1 WHERE TBRID = ?1 AND ZHDJ < 0"_s, {bidderId});
    db.execute(u"UPDATE DECS SET isFS = 1 WHERE TBRID = ?1 AND ZHDJ < 0"_s, {bidderId});
}

void LinkSingleProjectsByName(store::Database& db, const store::SqlParams& p)
{
    // Clearing first means a single project whose name no longer matches ends at 0 rather than
    // keeping an old partner.
    db.execute(u"UPDATE GCXM SET DYID = 0 WHERE TBRID = ?1 AND XMID = ?3"_s, p);
    // Of several same-named control single projects the first one is taken, so reruns agree.
    db.execute(uR"(
        UPDATE GCXM SET DYID = m.partner
        FROM (SELECT s.DXGCID AS id, min(y.DXGCID) AS partner
              FROM GCXM s JOIN GCMS x ON x.XMID = s.XMID
              JOIN GCXM y ON y.XMID = x.DYID AND y.XMMC = s.XMMC
              WHERE s.TBRID = ?1 AND s.XMID = ?3 AND y.TBRID = ?2
              GROUP BY s.DXGCID) AS m
        WHERE GCXM.DXGCID = m.id)"_s,
               p);
}

// A unit project whose single project links nowhere finds no same-named candidates and stays at 0
// after the clear.
void LinkUnitProjectsByName(store::Database& db, const store::SqlParams& p, const QString& singleProjects)
{
    db.execute(u"UPDATE DWGC SET DYID = 0 WHERE TBRID = ?1 AND DXGCID IN (%1)"_s.arg(singleProjects), p);
    db.execute(uR"(
        UPDATE DWGC SET DYID = m.partner
        FROM (SELECT u.DWGCID AS id, min(y.DWGCID) AS partner
              FROM DWGC u JOIN GCXM s ON s.DXGCID = u.DXGCID
              JOIN DWGC y ON y.DXGCID = s.DYID AND y.DWGCMC = u.DWGCMC
              WHERE u.TBRID = ?1 AND y.TBRID = ?2 AND u.DXGCID IN (%1)
              GROUP BY u.DWGCID) AS m
        WHERE DWGC.DWGCID = m.id)"_s.arg(singleProjects),
               p);
}

// Divisions look for partners under the control unit project their own unit project links to.
void LinkDivisionsByName(store::Database& db, const store::SqlParams& p, const QString& unitProjects)
{
    db.execute(u"UPDATE FB SET DYID = 0 WHERE TBRID = ?1 AND DWGCID IN (%1)"_s.arg(unitProjects), p);
    db.execute(uR"(
        UPDATE FB SET DYID = m.partner
        FROM (SELECT f.FBID AS id, min(y.FBID) AS partner
              FROM FB f JOIN DWGC u ON u.DWGCID = f.DWGCID
              JOIN FB y ON y.DWGCID = u.DYID AND y.FBMC = f.FBMC
              WHERE f.TBRID = ?1 AND y.TBRID = ?2 AND f.DWGCID IN (%1)
              GROUP BY f.FBID) AS m
        WHERE FB.FBID = m.id)"_s.arg(unitProjects),
               p);
}

// Works for DWGC and FB alike because both carry DXGCID. A null DYID counts as unmatched.
bool AnyUnmatched(store::Database& db, const QString& table, const QString& scope, const store::SqlParams& p)
{
    const QString sql =
        u"SELECT EXISTS (SELECT 1 FROM %1 WHERE TBRID = ?1 AND ifnull(DYID, 0) = 0 AND DXGCID IN (%2))"_s.arg(
            table, scope);
    return db.scalar(sql, p).toBool();
}

// Single projects are scoped by XMID directly, since they are the level the DXGCID scope is built
// from.
bool AnyUnmatchedSingleProject(store::Database& db, const store::SqlParams& p)
{
    const QString sql =
        u"SELECT EXISTS (SELECT 1 FROM GCXM WHERE TBRID = ?1 AND XMID = ?3 AND ifnull(DYID, 0) = 0)"_s;
    return db.scalar(sql, p).toBool();
}

// Pairs the n-th single project of the bid file with the n-th single project of the linked control
// project, in key order. Every one is relinked, matched or not. For example, bidder keys 11, 12
// and 13 against control keys 7 and 9 give 11→7 and 12→9, and 13 keeps its link.
void OrderSingleProjects(store::Database& db, const store::SqlParams& p)
{
    db.execute(uR"(
        UPDATE GCXM SET DYID = a.DXGCID
        FROM (SELECT s.DXGCID AS id, row_number() OVER (ORDER BY s.DXGCID) AS k
              FROM GCXM s WHERE s.TBRID = ?1 AND s.XMID = ?3) AS b
        JOIN (SELECT y.DXGCID, row_number() OVER (ORDER BY y.DXGCID) AS k
              FROM GCMS x JOIN GCXM y ON y.XMID = x.DYID
              WHERE x.XMID = ?3 AND x.TBRID = ?1 AND y.TBRID = ?2) AS a ON a.k = b.k
        WHERE GCXM.DXGCID = b.id)"_s,
               p);
}

// For example, if the second of three unit projects is linked, the first and third take the first
// and third control unit projects. The control side counts the unit projects under every control
// single project the project links to.
void OrderUnitProjects(store::Database& db, const store::SqlParams& p)
{
    // Positions count every unit project of the project, linked or not; only unlinked ones move.
    db.execute(uR"(
        UPDATE DWGC SET DYID = a.DWGCID
        FROM (SELECT u.DWGCID AS id, ifnull(u.DYID, 0) AS linked,
                     row_number() OVER (ORDER BY u.DXGCID, u.DWGCID) AS k
              FROM DWGC u WHERE u.TBRID = ?1 AND u.DXGCID IN (%1)) AS b
        JOIN (SELECT y.DWGCID, row_number() OVER (ORDER BY y.DXGCID, y.DWGCID) AS k
              FROM DWGC y WHERE y.TBRID = ?2
              AND y.DXGCID IN (SELECT DYID FROM GCXM WHERE TBRID = ?1 AND XMID = ?3)) AS a ON a.k = b.k
        WHERE DWGC.DWGCID = b.id AND b.linked = 0)"_s.arg(kSingleProjectsOfProject),
               p);
}

// A pair also needs the control division's single project to equal the bidder single project's
// link. A division whose unit project has no link finds no candidates. For example, two unlinked
// divisions under unit projects linked to control unit project 40, whose free divisions are 401
// and 403, receive 401 and 403 in key order.
void OrderDivisions(store::Database& db, const store::SqlParams& p)
{
    // Unlinked divisions that share a control unit project take its free divisions in key order;
    // a division already linked anywhere in the project is never handed out twice.
    db.execute(uR"(
        WITH taken AS (SELECT DYID FROM FB WHERE TBRID = ?1 AND ifnull(DYID, 0) <> 0 AND DXGCID IN (%1)),
        b AS (SELECT f.FBID AS id, s.DYID AS sp, u.DYID AS unit,
                     row_number() OVER (PARTITION BY s.DYID, u.DYID ORDER BY f.DXGCID, f.DWGCID, f.FBID) AS k
              FROM FB f JOIN GCXM s ON s.DXGCID = f.DXGCID JOIN DWGC u ON u.DWGCID = f.DWGCID
              WHERE f.TBRID = ?1 AND ifnull(f.DYID, 0) = 0 AND f.DXGCID IN (%1)),
        a AS (SELECT y.FBID, y.DXGCID AS sp, y.DWGCID AS unit,
                     row_number() OVER (PARTITION BY y.DXGCID, y.DWGCID ORDER BY y.FBID) AS k
              FROM FB y WHERE y.TBRID = ?2 AND y.DWGCID IN (SELECT unit FROM b)
              AND y.FBID NOT IN (SELECT DYID FROM taken))
        UPDATE FB SET DYID = a.FBID
        FROM b JOIN a ON a.sp = b.sp AND a.unit = b.unit AND a.k = b.k
        WHERE FB.FBID = b.id)"_s.arg(kSingleProjectsOfProject),
               p);
}

} // namespace

// This discards every link of the project, including those set by hand, and relinks top-down. Each
// level reads the DYID values the previous statement just wrote.
void MatchStructureByName(store::Database& db, qint64 controlId, qint64 bidderId, qint64 projectId)
{
    store::UnitOfWork transaction(db);
    const store::SqlParams p = Params(bidderId, controlId, projectId);
    MarkNegativePrices(db, bidderId);
    LinkSingleProjectsByName(db, p);
    LinkUnitProjectsByName(db, p, kSingleProjectsOfProject);
    LinkDivisionsByName(db, p, UnitProjectsUnder(kSingleProjectsOfProject));
    transaction.commit();
}

bool IsStructureMatched(store::Database& db, qint64 bidderId, qint64 projectId)
{
    // The checks never read ?2, so the control key is passed as 0.
    const store::SqlParams p = Params(bidderId, 0, projectId);
    return !AnyUnmatchedSingleProject(db, p) && !AnyUnmatched(db, u"DWGC"_s, kSingleProjectsOfProject, p) &&
           !AnyUnmatched(db, u"FB"_s, kSingleProjectsOfProject, p);
}

// Levels run top-down so that unit projects and divisions see the links just set above them. Once
// any single project is unlinked, all of them are reassigned by position.
void MatchStructureByOrder(store::Database& db, qint64 controlId, qint64 bidderId, qint64 projectId)
{
    store::UnitOfWork transaction(db);
    const store::SqlParams p = Params(bidderId, controlId, projectId);
    if (AnyUnmatchedSingleProject(db, p))
        OrderSingleProjects(db, p);
    if (AnyUnmatched(db, u"DWGC"_s, kSingleProjectsOfProject, p))
        OrderUnitProjects(db, p);
    if (AnyUnmatched(db, u"FB"_s, kSingleProjectsOfProject, p))
        OrderDivisions(db, p);
    transaction.commit();
}

void RematchUnitProjects(store::Database& db, qint64 controlId, qint64 bidderId, qint64 projectId,
                         qint64 singleProjectId)
{
    // A single project of another project or bidder is left alone rather than relinked wrongly.
    const bool inProject =
        db.scalar(u"SELECT EXISTS (SELECT 1 FROM GCXM WHERE DXGCID = ?1 AND TBRID = ?2 AND XMID = ?3)"_s,
                  {singleProjectId, bidderId, projectId})
            .toBool();
    if (!inProject)
        return;
    // The single project is bound as ?3, so the one-node scopes clear and relink only its unit
    // projects and their divisions. The check above runs outside this unit of work.
    store::UnitOfWork transaction(db);
    const store::SqlParams p = Params(bidderId, controlId, singleProjectId);
    LinkUnitProjectsByName(db, p, kOneSingleProject);
    LinkDivisionsByName(db, p, UnitProjectsUnder(kOneSingleProject));
    transaction.commit();
}

void RematchDivisions(store::Database& db, qint64 controlId, qint64 bidderId, qint64 unitProjectId)
{
    store::UnitOfWork transaction(db);
    // kOneUnitProject also requires TBRID = ?1, so a unit project of another bidder matches
    // nothing and nothing changes.
    LinkDivisionsByName(db, Params(bidderId, controlId, unitProjectId), kOneUnitProject);
    transaction.commit();
}

// The node's own link is written by key alone. The levels beneath are then cleared and rematched
// by name under the new partner. The decision log records the action, chosen by whether controlKey
// is 0, and the new value "DYID=<controlKey>".
void LinkStructureNode(store::Database& db, qint64 controlId, qint64 bidderId, qint64 projectId,
                       StructureLevel level, qint64 key, qint64 controlKey)
{
    store::UnitOfWork transaction(db);
    switch (level) {
    case StructureLevel::SingleProject:
        db.execute(u"UPDATE GCXM SET DYID = ?1 WHERE DXGCID = ?2"_s, {controlKey, key});
        RematchUnitProjects(db, controlId, bidderId, projectId, key);
        break;
    case StructureLevel::UnitProject:
        db.execute(u"UPDATE DWGC SET DYID = ?1 WHERE DWGCID = ?2"_s, {controlKey, key});
        RematchDivisions(db, controlId, bidderId, key);
        break;
    case StructureLevel::Division:
        db.execute(u"UPDATE FB SET DYID = ?1 WHERE FBID = ?2"_s, {controlKey, key});
        break;
    }
    // Indexing by int(level) ties this array's order to StructureLevel's values.
    static const QString tables[] = {u"GCXM"_s, u"DWGC"_s, u"FB"_s};
    store::RecordDecision(db, {.action = controlKey == 0 ? u"取消结构匹配"_s : u"手工结构匹配"_s,
                               .bidder = bidderId,
                               .objectTable = tables[int(level)],
                               .objectKey = QString::number(key),
                               .after = u"DYID=%1"_s.arg(controlKey)});
    transaction.commit();
}

// Name matching resets and relinks the whole project. Order matching then fills what stayed
// unlinked at each level.
void MatchStructureAutomatically(store::Database& db, qint64 controlId, qint64 bidderId, qint64 projectId)
{
    store::UnitOfWork transaction(db);
    MatchStructureByName(db, controlId, bidderId, projectId);
    MatchStructureByOrder(db, controlId, bidderId, projectId);
    transaction.commit();
}

} // namespace bidreview::matching
