/*
 * Sets and clears the unreasonable-price mark of bidder items (isBHLBJ, with PCJE as the amount):
 * in bulk for one bidder or all of them, or by hand for the items linked to one control item. Each
 * action runs in one unit of work and adds one decision record. Bulk marking flags items linked to
 * a control-price item whose BFB reaches the configured drop percent less kDropMargin.
 * MarkUnreasonablePricesAsking asks before marking again when marks already exist.
 */
#include "review/unreasonable/UnreasonableMarks.h"

#include "core/EngineError.h"
#include "core/Prompter.h"
#include "review/mainitems/DroppedItemCounts.h"
#include "store/Database.h"
#include "store/DecisionRecord.h"
#include "store/RowSet.h"
#include "store/Statement.h"
#include "store/UnitOfWork.h"

namespace bidreview::review {

namespace {

// Marking works on every bid, rejected or not: the deviation review totals them all.
QList<qint64> MarkedBidders(store::Database& db, qint64 bidder)
{
    // A single bidder is used as given, without checking that it exists.
    if (bidder != kAllBidders)
        return {bidder};
    QList<qint64> bidders;
    // With kAllBidders, every non-control bidder is taken, whatever its FBLX.
    const auto rows = db.query(QStringLiteral("SELECT TBRID FROM TBR WHERE IsYSZJ=0 ORDER BY TBRID"));
    for (int i = 0; i < rows.count(); ++i)
        bidders.append(rows.row(i).at(0).toLongLong());
    return bidders;
}

double ReductionFactor(const ReviewContext& context)
{
    // For example, a drop percent of 15 gives a factor of 0.85.
    return (100.0 - context.parameters.reasonableItemDropPercent) / 100.0;
}

// ?1 the bidder, ?2 the control price, ?3 the threshold (less the margin), ?4 the reduction factor.
QString MarkStatement(ItemTable table)
{
    // Worked example: control total 1000, factor 0.85 and bidder total 700 give PCJE 150. The
    // EXISTS condition keeps only items linked to a row of the control price.
    return QStringLiteral("UPDATE %1 SET isBHLBJ=1, PCJE=(SELECT y.HJ FROM %1 y WHERE y.%2=%1.DYID)*?4-HJ "
                          "WHERE TBRID=?1 AND BFB>=?3 AND DYID>0 AND "
                          "EXISTS (SELECT 1 FROM %1 y WHERE y.%2=%1.DYID AND y.TBRID=?2)")
        .arg(TableName(table), KeyColumn(table));
}

QString UnmarkStatement(ItemTable table)
{
    // Unmarking clears every row of the bidder, with no BFB condition.
    return QStringLiteral("UPDATE %1 SET isBHLBJ=0, PCJE=0 WHERE TBRID=?1").arg(TableName(table));
}

int MarkedRows(store::Database& db, const ReviewContext& context, ItemTable table, qint64 bidder)
{
    // For all bidders ?2 is -1, so the TBRID filter passes; the control price's own rows are never
    // counted.
    return db
        .scalar(
            QStringLiteral("SELECT count(*) FROM %1 WHERE isBHLBJ<>0 AND TBRID<>?1 AND (?2<0 OR TBRID=?2)")
                .arg(TableName(table)),
            {context.control, bidder == kAllBidders ? -1 : bidder})
        .toInt();
}

// A bulk action is one row: its scope and how many rows carry the mark afterwards.
void RecordBulkMarks(store::Database& db, const ReviewContext& context, ItemTable table, bool mark,
                     qint64 bidder)
{
    // The count in the record is taken after the updates, so it shows the marks that remain.
    const QString scope =
        bidder == kAllBidders ? QStringLiteral("全部投标人") : QStringLiteral("投标人 %1").arg(bidder);
    store::RecordDecision(
        db, {.action = mark ? QStringLiteral("重新标记不合理报价") : QStringLiteral("清除不合理报价标记"),
             .bidder = bidder == kAllBidders ? 0 : bidder,
             .objectTable = TableName(table),
             .after = QStringLiteral("%1: %2 项").arg(scope).arg(MarkedRows(db, context, table, bidder))});
}

} // namespace

void MarkUnreasonablePrices(store::Database& db, const ReviewContext& context, ItemTable table, bool mark,
                            qint64 bidder)
{
    store::UnitOfWork work(db);
    const QList<qint64> bidders = MarkedBidders(db, bidder);
    // The statement is prepared once, then reset and rebound for each bidder.
    store::Statement update(db, mark ? MarkStatement(table) : UnmarkStatement(table));
    // The margin lowers the threshold, so items up to kDropMargin below the configured percent are
    // marked too.
    const double threshold = context.parameters.reasonableItemDropPercent - kDropMargin;
    for (const qint64 t : bidders) {
        update.reset();
        if (mark)
            update.bindAll({t, context.control, threshold, ReductionFactor(context)});
        else
            update.bindAll({t});
        update.run();
    }
    RecordBulkMarks(db, context, table, mark, bidder);
    work.commit();
}

bool HasUnreasonableMarks(store::Database& db, const ReviewContext& context, ItemTable table, qint64 bidder)
{
    const QString sql = QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE isBHLBJ<>0 AND TBRID<>?1 AND "
                                       "(?2<0 OR TBRID=?2))")
                            .arg(TableName(table));
    return db.scalar(sql, {context.control, bidder}).toBool();
}

double UnreasonableDeviation(double controlAmount, double bidderAmount, double thresholdPercent)
{
    // Worked example: control 1000, threshold 15 and bidder 700 give 850 - 700 = 150. Unlike bulk
    // marking, this uses the full percent, not the percent less the margin.
    return controlAmount * (100.0 - thresholdPercent) / 100.0 - bidderAmount;
}

double TickUnreasonablePrice(store::Database& db, const ReviewContext& context, ItemTable table,
                             qint64 controlKey, qint64 bidder, bool state)
{
    const QString name = TableName(table);
    const QString key = KeyColumn(table);
    store::UnitOfWork work(db);
    // Takes every item of the bidder linked to the control item, and only when that item belongs
    // to the control price.
    const auto rows = db.query(
        QStringLiteral("SELECT t.%2, coalesce(t.HJ,0), coalesce(y.HJ,0) FROM %1 t JOIN %1 y ON y.%2=t.DYID "
                       "WHERE t.DYID=?1 AND t.TBRID=?2 AND y.TBRID=?3 ORDER BY t.%2")
            .arg(name, key),
        {controlKey, bidder, context.control});
    // Without a linked item, the call throws before anything is written.
    if (rows.count() == 0)
        throw core::EngineError(QStringLiteral("投标人没有与该项目对应的项目，不能标记不合理报价。"));
    store::Statement update(db,
                            QStringLiteral("UPDATE %1 SET isBHLBJ=?1, PCJE=?2 WHERE %2=?3").arg(name, key));
    // Every linked row gets its own deviation, but only the first row's (lowest key) is logged and
    // returned.
    double shown = 0;
    for (int i = 0; i < rows.count(); ++i) {
        const double deviation =
            state ? UnreasonableDeviation(rows.row(i).at(2).toDouble(), rows.row(i).at(1).toDouble(),
                                          context.parameters.reasonableItemDropPercent)
                  : 0.0;
        if (i == 0)
            shown = deviation;
        update.reset();
        // Unticking writes 0 to both the mark and PCJE.
        update.bindAll({state ? 1 : 0, deviation, rows.row(i).at(0)});
        update.run();
    }
    store::RecordDecision(
        db, {.action = state ? QStringLiteral("标记不合理报价") : QStringLiteral("取消不合理报价"),
             .bidder = bidder,
             .objectTable = name,
             .objectKey = QString::number(controlKey),
             .after = state ? QString::number(shown, 'f', 2) : QString()});
    work.commit();
    return shown;
}

void CountUnreasonableFindings(store::Database& db, const ReviewContext& context, qint64 bidder)
{
    CountDroppedBillItems(db, context, false, bidder);
    CountDroppedMeasureItems(db, context, false, bidder);
}

int CountMarkedUnreasonableItems(store::Database& db, ItemTable table, qint64 control)
{
    // Counts the marked rows of every bidder in the table; only the control price's rows are left
    // out.
    return db
        .scalar(
            QStringLiteral("SELECT count(*) FROM %1 WHERE isBHLBJ<>0 AND TBRID<>?1").arg(TableName(table)),
            {control})
        .toInt();
}

bool MarkUnreasonablePricesAsking(store::Database& db, const ReviewContext& context, ItemTable table,
                                  bool mark, qint64 bidder, core::Prompter& prompter)
{
    // The question is asked only when marking and a mark already exists; unmarking never asks. Any
    // answer but Yes returns false and writes nothing.
    if (mark && HasUnreasonableMarks(db, context, table, bidder) &&
        prompter.ask(QString::fromUtf16(kRemarkQuestion)) != core::Prompter::Answer::Yes)
        return false;
    MarkUnreasonablePrices(db, context, table, mark, bidder);
    return true;
}

} // namespace bidreview::review
