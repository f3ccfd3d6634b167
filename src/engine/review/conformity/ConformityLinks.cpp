/*
 * Sets and removes, by hand, the DYID link from a bidder's bill or measure rows to control-price
 * rows. Linking recomputes the bidder's item flags and then its counts. Unlinking only recounts,
 * so existing flags remain. Each call is one unit of work.
 */
#include "review/conformity/ConformityLinks.h"

#include "matching/BillItemMatching.h"
#include "matching/MeasureMatching.h"
#include "review/conformity/ConformityCounts.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

void ComputeItemFlags(store::Database& db, const ReviewContext& context, ItemTable table, qint64 bidder)
{
    if (table == ItemTable::BillItems)
        matching::ComputeBillItemFlags(db, context.control, bidder);
    else
        matching::ComputeMeasureItemFlags(db, context.control, bidder);
}

} // namespace

bool LinkConformityItem(store::Database& db, const ReviewContext& context, ItemTable table, qint64 bidder,
                        qint64 bidderItem, qint64 controlItem)
{
    // Keys of 0 or below mean no row was chosen; the function returns before opening a unit of
    // work.
    if (bidderItem <= 0 || controlItem <= 0)
        return false;
    store::UnitOfWork work(db);
    // Only an unmatched row of T takes a partner, and only a row of the control price can be one.
    const int linked = db.execute(QStringLiteral("UPDATE %1 SET DYID=?1 WHERE %2=?2 AND TBRID=?3 AND DYID=0 "
                                                 "AND EXISTS (SELECT 1 FROM %1 WHERE %2=?1 AND TBRID=?4)")
                                      .arg(TableName(table), KeyColumn(table)),
                                  {controlItem, bidderItem, bidder, context.control});
    // Zero rows updated means one of three things: the bidder row is already linked, it belongs to
    // another TBRID, or the control key is no control-price row. The update changed nothing, and
    // commit is not reached.
    if (linked == 0)
        return false;
    // Flags are recomputed before counting because the error counters read isXGSL and isXMTZDiff.
    ComputeItemFlags(db, context, table, bidder);
    CountConformityDifferences(db, context, bidder);
    work.commit();
    return true;
}

int UnlinkConformityItems(store::Database& db, const ReviewContext& context, ItemTable table, qint64 bidder,
                          const QList<qint64>& bidderItems)
{
    store::UnitOfWork work(db);
    const QString sql = QStringLiteral("UPDATE %1 SET DYID=0 WHERE %2=?1 AND TBRID=?2 AND DYID<>0")
                            .arg(TableName(table), KeyColumn(table));
    int unlinked = 0;
    // Keys that are not T's, or rows already unlinked, update nothing and add 0. A duplicate key
    // counts once, because the second pass finds DYID already 0.
    for (const qint64 item : bidderItems)
        unlinked += db.execute(sql, {item, bidder});
    CountConformityDifferences(db, context, bidder);
    work.commit();
    return unlinked;
}

} // namespace bidreview::review
