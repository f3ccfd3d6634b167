/*
 * Runs one bidder's arithmetic correction as a fixed sequence, from the item rows up through unit
 * projects and structure to the bidder's total, and then the flags and counts. The decimals are
 * decided once, before any step, and are used for every unit project and for the structure.
 */
#include "review/correction/BidCorrection.h"

#include "review/correction/BillCorrection.h"
#include "review/correction/CorrectedTotal.h"
#include "review/correction/CorrectionCounts.h"
#include "review/correction/CorrectionDecimals.h"
#include "review/correction/StructureCorrection.h"
#include "review/correction/UnitProjectCorrection.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::review {

namespace {

void CorrectUnitProjects(store::Database& db, qint64 bidder, int decimals, bool recalculateAll)
{
    // Each unit project of the bidder is corrected in DWGCID order, with the same decimals and
    // recalculation setting.
    store::RowSet units =
        db.query(QStringLiteral("SELECT DWGCID FROM DWGC WHERE TBRID=?1 ORDER BY DWGCID"), {bidder});
    for (; !units.atEnd(); units.next())
        CorrectUnitProject(db, units.value(0).toLongLong(), decimals, recalculateAll);
}

} // namespace

int CorrectBid(store::Database& db, qint64 bidder, const CorrectionSettings& settings)
{
    const int decimals = CorrectionDecimals(db, bidder);
    CorrectItemRows(db, bidder, settings.recalculateAll);
    CorrectUnitProjects(db, bidder, decimals, settings.recalculateAll);
    CorrectStructure(db, bidder, decimals, settings.checkEquipmentFee);
    TotalCorrectedBid(db, bidder);
    FlagAndCountCorrection(db, bidder);
    return decimals;
}

} // namespace bidreview::review
