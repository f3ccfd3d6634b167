/*
 * Writes into TBR, for each bidder, how many of its bill items (FBFX) or measure items (DECS) fall
 * at or beyond a drop threshold below their control-price items. The public functions choose the
 * counter column, the table and the threshold. CountStatement builds one UPDATE from these, and
 * CountEach runs it once per bidder inside a single unit of work. The threshold helpers apply the
 * same kDropMargin as the SQL, so screens and counts agree on the boundary.
 */
#include "review/mainitems/DroppedItemCounts.h"

#include "core/EvaluationParameters.h"
#include "review/common/BatchBidders.h"
#include "review/common/ItemTable.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

// ?1 the bidder, ?2 the control price, ?3 the threshold, ?4 main (1) or not (0). The bidder's items are
// read through the (TBRID, DYID) index, each partner by its key.
QString CountStatement(ItemTable table, const QString& counter)
{
    // The column and table names are formatted into the text because SQL parameters cannot name
    // columns. t.DYID>0 leaves out unlinked items. (y.iszyxm<>0) yields 0 or 1, which is compared
    // with the main flag bound as ?4.
    return QStringLiteral("UPDATE TBR SET %1=(SELECT count(*) FROM %2 t JOIN %2 y ON y.%3=t.DYID "
                          "WHERE t.TBRID=?1 AND t.DYID>0 AND y.TBRID=?2 AND t.BFB>=?3 AND (y.iszyxm<>0)=?4) "
                          "WHERE TBRID=?1")
        .arg(counter, TableName(table), KeyColumn(table));
}

void CountEach(store::Database& db, const ReviewContext& context, qint64 bidder, const QString& sql,
               double threshold, bool main)
{
    store::UnitOfWork work(db);
    // The statement is prepared once, then reset and rebound for each bidder.
    store::Statement update(db, sql);
    for (const qint64 t : BiddersOf(db, context.method, bidder)) {
        update.reset();
        // The margin is taken off here to match ReachesDropThreshold. A threshold of 15 binds
        // 14.999999999, so a BFB of 14.999999999999996 still counts.
        update.bindAll({t, context.control, threshold - kDropMargin, main ? 1 : 0});
        update.run();
    }
    work.commit();
}

} // namespace

bool ReachesDropThreshold(double drop, double threshold)
{
    // For example, a drop of 14.999999999999996 against a threshold of 15 is true; a drop of 14.99
    // is false.
    return drop >= threshold - kDropMargin;
}

double BillDropThreshold(const core::EvaluationParameters& params, bool main)
{
    return main ? params.mainItemDropPercent : params.reasonableItemDropPercent;
}

double MeasureDropThreshold(const core::EvaluationParameters& params, bool main)
{
    // Non-main measure items share 合理项目下降比例 with non-main bill items.
    return main ? params.mainMeasureDropPercent : params.reasonableItemDropPercent;
}

void CountDroppedBillItems(store::Database& db, const ReviewContext& context, bool main, qint64 bidder)
{
    const QString counter = main ? QStringLiteral("zyfbfxCount") : QStringLiteral("hlxfbfxCount");
    CountEach(db, context, bidder, CountStatement(ItemTable::BillItems, counter),
              BillDropThreshold(context.parameters, main), main);
}

void CountDroppedMeasureItems(store::Database& db, const ReviewContext& context, bool main, qint64 bidder)
{
    const QString counter = main ? QStringLiteral("zycsxmCount") : QStringLiteral("hlxcsxmCount");
    CountEach(db, context, bidder, CountStatement(ItemTable::MeasureItems, counter),
              MeasureDropThreshold(context.parameters, main), main);
}

} // namespace bidreview::review
