/*
 * Changes the conformity flags of a bidder's bill or measure items. It can recompute them with the
 * matching module, clear the jl remarks, or set one flag by hand. Each path then refreshes the TBR
 * counters inside the same unit of work, so the bidder list agrees with the grid.
 */
#include "review/conformity/ConformityFlags.h"

#include "matching/BillItemMatching.h"
#include "matching/MeasureMatching.h"
#include "review/conformity/ConformityCounts.h"
#include "review/status/PriceLimits.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

void RemarkConformityItems(store::Database& db, const ReviewContext& context, ItemTable table, qint64 bidder)
{
    store::UnitOfWork work(db);
    if (table == ItemTable::BillItems)
        matching::ComputeBillItemFlags(db, context.control, bidder);
    else
        matching::ComputeMeasureItemFlags(db, context.control, bidder);
    // Counts are recomputed for every bidder, not only the one whose flags were recomputed. Flags
    // and counts commit together.
    CountConformityDifferences(db, context, kAllBidders);
    work.commit();
}

void ClearConformityRemarks(store::Database& db, ItemTable table, qint64 bidder)
{
    store::UnitOfWork work(db);
    db.execute(QStringLiteral("UPDATE %1 SET jl='' WHERE TBRID=?1").arg(TableName(table)), {bidder});
    work.commit();
}

bool SetConformityFlag(store::Database& db, const ReviewContext& context, ItemTable table, qint64 bidderItem,
                       ConformityFlag flag, bool on)
{
    const QString column =
        flag == ConformityFlag::ChangedQuantity ? QStringLiteral("isXGSL") : QStringLiteral("isXMTZDiff");
    store::UnitOfWork work(db);
    // The bidder is read from the row itself. A key of a control-price row, or an unknown key,
    // gives null and returns before any write.
    const QVariant bidder = db.scalar(QStringLiteral("SELECT TBRID FROM %1 WHERE %2=?1 AND TBRID<>?2")
                                          .arg(TableName(table), KeyColumn(table)),
                                      {bidderItem, context.control});
    if (bidder.isNull())
        return false;
    db.execute(
        QStringLiteral("UPDATE %1 SET %2=?1 WHERE %3=?2").arg(TableName(table), column, KeyColumn(table)),
        {on ? 1 : 0, bidderItem});
    // Only that bidder's counters are recomputed, using the TBRID read above.
    CountConformityDifferences(db, context, bidder.toLongLong());
    work.commit();
    return true;
}

} // namespace bidreview::review
