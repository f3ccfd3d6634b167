/*
 * Builds the unit-price comparison of one table for a node: the control price's rows, each with
 * one price column per batch bidder and row statistics, plus every bidder's rows linked to no
 * control row. ComparePrices loads the bidders first, since their order fixes the columns, then
 * the control rows sized to that count, fills the prices in one pass, computes each row's
 * statistics and filters, and last collects the unlinked rows bidder by bidder.
 */
#include "analysis/PriceComparison.h"

#include "analysis/ComparisonSource.h"
#include "review/common/ReviewContext.h"
#include "review/status/BidderSets.h"
#include "store/Database.h"
#include "store/RowSet.h"
#include "store/Statement.h"

#include <QHash>
#include <cmath>

namespace bidreview::analysis {

namespace {

std::optional<double> PriceOf(const QVariant& value)
{
    // A null or invalid value means no price, not a price of zero.
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toDouble();
}

// The bidders of the batch checks, cheapest first by the total the ranking orders by (TBR.GCZJ);
// a bidder without a total comes last.
QList<ComparisonBidder> LoadBidders(store::Database& db, int method)
{
    // GCZJ IS NULL is 0 before 1, so bidders without a total go last; ties break by TBRID, keeping
    // the columns in a stable order. A null total is read as 0.
    store::RowSet rows =
        db.query(QStringLiteral("SELECT TBRID, TBR, GCZJ FROM TBR WHERE ") +
                 review::BatchBidderFilter(method) + QStringLiteral(" ORDER BY GCZJ IS NULL, GCZJ, TBRID"));
    QList<ComparisonBidder> bidders;
    for (; !rows.atEnd(); rows.next())
        bidders.append({rows.value(0).toLongLong(), rows.value(1).toString(), rows.value(2).toDouble()});
    return bidders;
}

QString ItemColumns(const ComparisonSource& source)
{
    // Key, code, name, unit and price in this order; the loaders read them at positions 0 to 4.
    return QStringLiteral("r.") + source.key + QStringLiteral(", ") + source.code + QStringLiteral(", ") +
           source.name + QStringLiteral(", ") + source.unit + QStringLiteral(", ") + source.price;
}

QList<ComparisonRow> LoadControlRows(store::Database& db, const review::ReviewContext& context,
                                     const ComparisonSource& source, const review::ReviewNode& node,
                                     int bidderCount)
{
    // The node condition is built with 2, and its parameters are appended after the control id
    // bound to ?1.
    const review::BoundSql inNode =
        review::ControlRowsInNode(node, QStringLiteral("r"), 2, source.hasDivision);
    store::RowSet rows =
        db.query(QStringLiteral("SELECT ") + ItemColumns(source) + QStringLiteral(", r.iszyxm<>0 FROM ") +
                     source.table + QStringLiteral(" r WHERE r.TBRID=?1 AND ") + inNode.sql +
                     QStringLiteral(" ORDER BY r.") + source.key,
                 store::SqlParams{context.control} + inNode.params);
    QList<ComparisonRow> result;
    result.reserve(rows.count());
    for (; !rows.atEnd(); rows.next()) {
        ComparisonRow row;
        row.key = rows.value(0).toLongLong();
        row.code = rows.value(1).toString();
        row.name = rows.value(2).toString();
        row.unit = rows.value(3).toString();
        row.control = PriceOf(rows.value(4));
        row.main = rows.value(5).toBool();
        // Each row starts with one empty price and key 0 per bidder, so FillPrices can write by
        // column.
        row.prices = QList<std::optional<double>>(bidderCount);
        row.bidderKeys = QList<qint64>(bidderCount, 0);
        result.append(std::move(row));
    }
    return result;
}

// One pass over every linked row of the table, placed by its link and its owner. Where matching
// left two rows of a bidder on one control row, the one with the lower key is shown.
void FillPrices(store::Database& db, const ComparisonSource& source, qint64 control,
                const QList<ComparisonBidder>& bidders, QList<ComparisonRow>& rows)
{
    QHash<qint64, qsizetype> rowOfKey;
    rowOfKey.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        rowOfKey.insert(rows.at(i).key, i);
    QHash<qint64, qsizetype> columnOfBidder;
    for (qsizetype i = 0; i < bidders.size(); ++i)
        columnOfBidder.insert(bidders.at(i).tbrid, i);

    // Every linked row of every bidder but the control, across the whole table; rows of bidders
    // outside the batch or linked outside the node's rows are dropped by the lookups below.
    store::Statement linked(db, QStringLiteral("SELECT r.TBRID, r.DYID, r.") + source.key +
                                    QStringLiteral(", ") + source.price + QStringLiteral(" FROM ") +
                                    source.table + QStringLiteral(" r WHERE r.DYID>0 AND r.TBRID<>?1"));
    linked.bind(1, control);
    while (linked.next()) {
        const auto column = columnOfBidder.constFind(linked.value(0).toLongLong());
        const auto row = rowOfKey.constFind(linked.value(1).toLongLong());
        if (column == columnOfBidder.cend() || row == rowOfKey.cend())
            continue;
        ComparisonRow& target = rows[*row];
        const qint64 key = linked.value(2).toLongLong();
        qint64& shown = target.bidderKeys[*column];
        // Key 0 means nothing shown yet; otherwise the lower key wins. Example: keys 17 then 12
        // arrive for one bidder and row; 17 is stored, 12 replaces it, and a later 20 is skipped.
        if (shown != 0 && shown < key)
            continue;
        shown = key;
        target.prices[*column] = PriceOf(linked.value(3));
    }
}

QList<UnlinkedRow> LoadUnlinked(store::Database& db, const ComparisonSource& source,
                                const review::ReviewNode& node, qint64 bidder)
{
    const review::BoundSql inNode =
        review::BidderRowsInNode(node, bidder, QStringLiteral("r"), 2, source.hasDivision);
    // Rows whose DYID is null or 0 are the unlinked ones.
    store::RowSet rows =
        db.query(QStringLiteral("SELECT ") + ItemColumns(source) + QStringLiteral(" FROM ") + source.table +
                     QStringLiteral(" r WHERE r.TBRID=?1 AND ifnull(r.DYID,0)=0 AND ") + inNode.sql +
                     QStringLiteral(" ORDER BY r.") + source.key,
                 store::SqlParams{bidder} + inNode.params);
    QList<UnlinkedRow> result;
    for (; !rows.atEnd(); rows.next())
        result.append({bidder, rows.value(0).toLongLong(), rows.value(1).toString(), rows.value(2).toString(),
                       rows.value(3).toString(), PriceOf(rows.value(4))});
    return result;
}

bool AnyZBeyond(const ComparisonRow& row, double threshold)
{
    // Each bidder's Z is taken against the other bidders only; the first beyond the threshold in
    // either direction keeps the row.
    for (int column = 0; column < row.prices.size(); ++column) {
        const std::optional<double> z = ZScore(column, row.prices);
        if (z && std::abs(*z) > threshold)
            return true;
    }
    return false;
}

bool Kept(const ComparisonRow& row, const ComparisonFilter& filter)
{
    // Main-only applies first; with no threshold set every remaining row is kept, and with both
    // set passing either one is enough.
    if (filter.mainOnly && !row.main)
        return false;
    if (!filter.cvThreshold && !filter.zThreshold)
        return true;
    if (filter.cvThreshold && row.stats.cv && *row.stats.cv > *filter.cvThreshold)
        return true;
    return filter.zThreshold && AnyZBeyond(row, *filter.zThreshold);
}

} // namespace

PriceComparison ComparePrices(store::Database& db, const review::ReviewContext& context,
                              const ComparisonFilter& filter)
{
    PriceComparison comparison;
    comparison.table = filter.table;
    // Without a control price there is nothing to compare; the result carries only the table.
    if (context.control == 0)
        return comparison;
    const ComparisonSource source = SourceOf(filter.table);
    comparison.bidders = LoadBidders(db, context.method);
    QList<ComparisonRow> rows =
        LoadControlRows(db, context, source, filter.node, int(comparison.bidders.size()));
    FillPrices(db, source, context.control, comparison.bidders, rows);
    for (ComparisonRow& row : rows) {
        // Statistics are computed before the filter, which reads stats.cv.
        row.stats = ComputeRowStatistics(row.prices);
        if (Kept(row, filter))
            comparison.rows.append(std::move(row));
    }
    for (const ComparisonBidder& bidder : std::as_const(comparison.bidders))
        comparison.unlinked += LoadUnlinked(db, source, filter.node, bidder.tbrid);
    return comparison;
}

} // namespace bidreview::analysis
