/*
 * Read-only queries behind the structure tree and the structure matching dialog; nothing here
 * writes. The Linked* queries left join the control price's node through the bidder node's DYID,
 * so nodes without a partner still appear, with null partner columns.
 */
#include "matching/StructureLists.h"

#include "store/Database.h"

using namespace Qt::StringLiterals;

namespace bidreview::matching {

store::RowSet StructureRows(store::Database& db, qint64 bidder)
{
    // Sorting by all three keys keeps the rows of one single project, and of one unit project,
    // next to each other.
    return db.query(u"SELECT x.DXGCID, x.XMMC, d.DWGCID, d.DWGCMC, f.FBID, f.FBMC "
                    "FROM GCXM x JOIN DWGC d ON d.DXGCID = x.DXGCID JOIN FB f ON f.DWGCID = d.DWGCID "
                    "WHERE x.TBRID = ?1 AND d.TBRID = ?1 AND f.TBRID = ?1 "
                    "ORDER BY x.DXGCID, d.DWGCID, f.FBID"_s,
                    {bidder});
}

store::RowSet LinkedSingleProjects(store::Database& db, qint64 bidder, qint64 control, qint64 project)
{
    // The control-price check sits in the ON clause, not in WHERE. A DYID that points at another
    // bid's node therefore yields null partner columns, while the bidder's row itself stays in the
    // result.
    return db.query(u"SELECT s.DXGCID, s.XMMC, c.DXGCID, c.XMMC FROM GCXM s "
                    "LEFT JOIN GCXM c ON c.DXGCID = s.DYID AND c.TBRID = ?2 "
                    "WHERE s.TBRID = ?1 AND s.XMID = ?3 ORDER BY s.DXGCID"_s,
                    {bidder, control, project});
}

store::RowSet LinkedUnitProjects(store::Database& db, qint64 single, qint64 control)
{
    // Rows are selected by the single project key alone. No TBRID condition is applied to u.
    return db.query(u"SELECT u.DWGCID, u.DWGCMC, c.DWGCID, c.DWGCMC FROM DWGC u "
                    "LEFT JOIN DWGC c ON c.DWGCID = u.DYID AND c.TBRID = ?2 "
                    "WHERE u.DXGCID = ?1 ORDER BY u.DWGCID"_s,
                    {single, control});
}

store::RowSet LinkedDivisions(store::Database& db, qint64 unit, qint64 control)
{
    // As with unit projects, divisions are selected by the parent key alone. The partner must
    // belong to the control price, or its columns stay null.
    return db.query(u"SELECT f.FBID, f.FBMC, c.FBID, c.FBMC FROM FB f "
                    "LEFT JOIN FB c ON c.FBID = f.DYID AND c.TBRID = ?2 "
                    "WHERE f.DWGCID = ?1 ORDER BY f.FBID"_s,
                    {unit, control});
}

store::RowSet ControlSingleProjects(store::Database& db, qint64 control)
{
    return db.query(u"SELECT DXGCID, XMMC FROM GCXM WHERE TBRID = ?1 ORDER BY DXGCID"_s, {control});
}

store::RowSet ControlUnitProjects(store::Database& db, qint64 control, qint64 single)
{
    // The control price's rows are filtered by both TBRID and the parent key.
    return db.query(u"SELECT DWGCID, DWGCMC FROM DWGC WHERE TBRID = ?1 AND DXGCID = ?2 ORDER BY DWGCID"_s,
                    {control, single});
}

store::RowSet ControlDivisions(store::Database& db, qint64 control, qint64 unit)
{
    return db.query(u"SELECT FBID, FBMC FROM FB WHERE TBRID = ?1 AND DWGCID = ?2 ORDER BY FBID"_s,
                    {control, unit});
}

} // namespace bidreview::matching
