/*
 * Returns every corrected amount of one bidder to its stated amount across ten tables, with one
 * update per table.
 */
#include "review/correction/CorrectionReset.h"

#include "store/Database.h"

namespace bidreview::review {

void ResetCorrection(store::Database& db, qint64 bidder)
{
    // Each statement copies between columns of the same row, so the statements can run in any
    // order. A table added here needs its own stated-amount column.
    static const char* const kStatements[] = {
        "UPDATE FBFX SET XZJE=HJ WHERE TBRID=?1",   "UPDATE DECS SET XZJE=HJ WHERE TBRID=?1",
        "UPDATE FLCS SET XZJE=JE WHERE TBRID=?1",   "UPDATE GF SET XZJE=JE WHERE TBRID=?1",
        "UPDATE DWGCF SET XZJE=JE WHERE TBRID=?1",  "UPDATE DXGCF SET XZJE=JE WHERE TBRID=?1",
        "UPDATE GCXM SET XZJE=JE WHERE TBRID=?1",   "UPDATE DWGC SET XZJE=GCZJ WHERE TBRID=?1",
        "UPDATE GCMS SET XZJE=GCZJ WHERE TBRID=?1", "UPDATE TBR SET XZJE=GCZJ WHERE TBRID=?1",
    };
    for (const char* sql : kStatements)
        db.execute(QString::fromLatin1(sql), {bidder});
}

} // namespace bidreview::review
