/*
 * Records the outcome of a bidder's arithmetic correction in the database. FlagAndCountCorrection
 * marks the summary rows whose corrected amount differs from the stated one, then stores four
 * mismatch counts on the bidder's TBR row. ClearCorrectionCounts sets those counts to zero. Both
 * functions only issue updates and leave commit or rollback to the caller.
 */
#include "review/correction/CorrectionCounts.h"

#include "store/Database.h"

namespace bidreview::review {

void FlagAndCountCorrection(store::Database& db, qint64 bidder)
{
    // coalesce turns a NULL comparison, where either amount is missing, into 0, so such a row ends
    // up unflagged instead of NULL.
    for (const char* table : {"DWGCF", "DXGCF", "GCXM"})
        db.execute(QStringLiteral("UPDATE %1 SET isSum=coalesce(XZJE<>JE,0) WHERE TBRID=?1")
                       .arg(QLatin1String(table)),
                   {bidder});
    // A row with a NULL amount fails the <> test in each WHERE, so it is never counted. All four
    // counts are computed in one statement, so the TBR row is updated once.
    db.execute(QStringLiteral("UPDATE TBR SET "
                              "ssxxzErrorCount=(SELECT count(*) FROM FBFX WHERE TBRID=?1 AND HJ<>XZJE),"
                              "gcxmErrorCount=(SELECT count(*) FROM GCXM WHERE TBRID=?1 AND JE<>XZJE),"
                              "dxgcfErrorCount=(SELECT count(*) FROM DWGC WHERE TBRID=?1 AND GCZJ<>XZJE),"
                              "dwgcfErrorCount=(SELECT count(*) FROM DWGCF WHERE TBRID=?1 AND JE<>XZJE) "
                              "WHERE TBRID=?1"),
               {bidder});
}

void ClearCorrectionCounts(store::Database& db, qint64 bidder)
{
    db.execute(QStringLiteral("UPDATE TBR SET ssxxzErrorCount=0, gcxmErrorCount=0, dxgcfErrorCount=0, "
                              "dwgcfErrorCount=0 WHERE TBRID=?1"),
               {bidder});
}

} // namespace bidreview::review
