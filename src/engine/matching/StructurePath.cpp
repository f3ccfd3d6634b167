/*
 * Builds the display path of a structure node with one SQL query per level, joining upward from
 * the node to its unit project and single project.
 */
#include "matching/StructurePath.h"

#include "store/Database.h"

using namespace Qt::Literals::StringLiterals;

namespace bidreview::matching {

QString StructurePathName(store::Database& db, StructureLevel level, qint64 key)
{
    QString sql;
    switch (level) {
    case StructureLevel::SingleProject:
        // The one-row table k holds the key, so the LEFT JOINs always give one row. A key with no
        // node, such as division 0, finds no FB row, hence no DWGC or GCXM row either, and yields
        // "->->" rather than no result.
        sql = u"SELECT ifnull(s.XMMC, '') FROM (SELECT ?1 AS id) k "
              "LEFT JOIN GCXM s ON s.DXGCID = k.id"_s;
        break;
    case StructureLevel::UnitProject:
        sql = u"SELECT ifnull(s.XMMC, '') || '->' || ifnull(u.DWGCMC, '') FROM (SELECT ?1 AS id) k "
              "LEFT JOIN DWGC u ON u.DWGCID = k.id LEFT JOIN GCXM s ON s.DXGCID = u.DXGCID"_s;
        break;
    case StructureLevel::Division:
        sql = u"SELECT ifnull(s.XMMC, '') || '->' || ifnull(u.DWGCMC, '') || '->' || ifnull(f.FBMC, '') "
              "FROM (SELECT ?1 AS id) k LEFT JOIN FB f ON f.FBID = k.id "
              "LEFT JOIN DWGC u ON u.DWGCID = f.DWGCID LEFT JOIN GCXM s ON s.DXGCID = u.DXGCID"_s;
        break;
    }
    return db.scalar(sql, {key}).toString();
}

} // namespace bidreview::matching
