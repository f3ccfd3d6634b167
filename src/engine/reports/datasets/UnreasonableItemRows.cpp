#include "reports/datasets/UnreasonableItemRows.h"

#include "store/Database.h"

namespace bidreview::reports {

namespace {

// The marked rows of one item table; offset keeps the measure items' keys apart from the bill items'.
QString ItemsOf(const QString& table, const QString& key, const QString& offset)
{
    return QStringLiteral(
               "SELECT %3t.%2 AS XMID, t.XMBM, t.XMMC, t.JLDW, t.GCSL, t.ZHDJ, t.HJ, t.PCJE, t.BFB, "
               "y.ZHDJ AS YZHDJ, y.HJ AS YHJ, t.TBRID, t.DXGCID, t.DWGCID, t.FBID, b.TBR AS tbr "
               "FROM %1 t LEFT JOIN %1 y ON t.DYID>0 AND y.%2=t.DYID "
               "LEFT JOIN TBR b ON b.TBRID=t.TBRID WHERE t.isBHLBJ<>0")
        .arg(table, key, offset);
}

} // namespace

// The items of every bidder, each bidder closed by its subtotal row (XJ 1: the bidder's PCJE summed
// and XMS its number of items): one bidder's deviations are never added to another's. XH numbers the
// items within their bidder.
store::RowSet UnreasonableItemRows(store::Database& db, const ReportContext&)
{
    return db.query(
        QStringLiteral("WITH items AS (") + ItemsOf(QStringLiteral("FBFX"), QStringLiteral("QDID"), {}) +
        QStringLiteral(" UNION ALL ") +
        ItemsOf(QStringLiteral("DECS"), QStringLiteral("CSID"), QStringLiteral("1000000000 + ")) +
        QStringLiteral(") "
                       "SELECT 0 AS XJ, row_number() OVER (PARTITION BY TBRID ORDER BY XMID) AS XH, "
                       "NULL AS XMS, items.* FROM items "
                       "UNION ALL "
                       "SELECT 1, NULL, count(*), NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
                       "round(sum(PCJE), 2), NULL, NULL, NULL, TBRID, NULL, NULL, NULL, max(tbr) "
                       "FROM items GROUP BY TBRID "
                       "ORDER BY TBRID, XJ, XMID"));
}

} // namespace bidreview::reports
