/*
 * Read-only queries on the bidder table and its project rows, used for listings and single-value
 * lookups.
 */
#include "registration/BidderSummary.h"

#include "store/Database.h"

namespace bidreview::registration {

store::RowSet BidderSummary(store::Database& db)
{
    return db.query(QStringLiteral("SELECT TBRID, FBLX, GCZJ, TBR FROM TBR WHERE IsYSZJ=0 ORDER BY TBRID"));
}

bool IsRegisteredBidder(store::Database& db, qint64 bidder)
{
    // Because of the IsYSZJ=0 condition, the control price's own TBRID gives false.
    return db.scalar(QStringLiteral("SELECT count(*) FROM TBR WHERE TBRID=?1 AND IsYSZJ=0"), {bidder})
               .toLongLong() > 0;
}

store::RowSet AllBidderRows(store::Database& db)
{
    // Only files with a non-empty SHA-256 are joined; group_concat yields null when no row
    // qualifies.
    return db.query(QStringLiteral(
        "SELECT TBR.*, (SELECT group_concat(g.WJM || ' ' || g.WJDX || ' ' || g.WJSHA256 || ' ' || g.WJSJ, '; "
        "') "
        "FROM GCMS g WHERE g.TBRID=TBR.TBRID AND g.WJSHA256<>'') AS WJZW FROM TBR ORDER BY TBRID"));
}

qint64 LinkedBidderProject(store::Database& db, qint64 bidder, qint64 control)
{
    // When no row matches, the null scalar becomes 0 through toLongLong.
    return db.scalar(QStringLiteral("SELECT XMID FROM GCMS WHERE TBRID=?1 AND DYID=?2"), {bidder, control})
        .toLongLong();
}

int BidderCode(store::Database& db, qint64 bidder)
{
    // For an unknown TBRID, the null result converts to 0.
    return db.scalar(QStringLiteral("SELECT FBLX FROM TBR WHERE TBRID=?1"), {bidder}).toInt();
}

} // namespace bidreview::registration
