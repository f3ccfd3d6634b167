/*
 * Loads everything the pair signals read, once for all pairs: the control price's bill and measure
 * items, then for each batch bidder its linked prices, stated errors, changes, extra rows and
 * header attributes, and last the derived per-item values and counts of how many bidders share
 * each trait. Items of both tables sit in one list, bill first, and every per-bidder vector is
 * indexed by position in it. The steps depend on their order: items before bidders so the vectors
 * can be sized, all rows before PrepareComparison, and every bidder before CountShares.
 */
#include "analysis/SimilarityData.h"

#include "analysis/ComparisonSource.h"
#include "review/common/BatchBidders.h"
#include "review/common/ReviewContext.h"
#include "store/Database.h"
#include "store/Statement.h"

#include <QSet>

namespace bidreview::analysis {

namespace {

constexpr QChar kSeparator = QChar(0x1f);

bool IsNull(const store::Statement& row, int column)
{
    return row.value(column).isNull();
}

double PriceOf(const store::Statement& row, int column)
{
    const QVariant value = row.value(column);
    // A null column becomes kNoPrice, which later steps test with isnan.
    return value.isNull() ? kNoPrice : value.toDouble();
}

// The control rows of both item tables, and each one's index by table and key.
struct ControlIndex
{
    QHash<qint64, int> bill, measure;
    const QHash<qint64, int>& of(ComparisonTable table) const
    {
        // The bill index for BillItems, the measure index for any other table.
        return table == ComparisonTable::BillItems ? bill : measure;
    }
};

void LoadControlItems(store::Database& db, qint64 control, ComparisonTable table, SimilarityData& data,
                      ControlIndex& index)
{
    // Items are appended in key order; each table's hash maps its key to the position in the
    // shared list, so measure positions continue after the bill ones.
    store::Statement rows(
        db, QStringLiteral("SELECT %1, XMBM, XMMC, JLDW, ZHDJ FROM %2 WHERE TBRID=?1 ORDER BY %1")
                .arg(SourceOf(table).key, SourceOf(table).table));
    rows.bind(1, control);
    auto& keys = table == ComparisonTable::BillItems ? index.bill : index.measure;
    while (rows.next()) {
        ControlItem item{table,
                         rows.value(0).toLongLong(),
                         rows.value(1).toString(),
                         rows.value(2).toString(),
                         rows.value(3).toString(),
                         PriceOf(rows, 4)};
        keys.insert(item.key, int(data.items.size()));
        data.items.push_back(std::move(item));
    }
}

// The columns of BidderRowsSql.
enum Column {
    // Positions of the SELECT list of BidderRowsSql, one for one; reordering either side misreads
    // every column.
    Tbrid,
    Dyid,
    Price,
    Amount,
    Quantity,
    Corrected,
    IsCorrected,
    QuantityChanged,
    FeaturesChanged,
    Features,
    Code,
    Name,
    Unit
};

// The amount the arithmetic correction gives the row: its stored result once the bidder is corrected,
// otherwise what the correction would compute (quantity x unit price to the cent).
std::optional<double> CorrectedAmount(const store::Statement& row)
{
    // Once the bidder is corrected (TBR.isxz), the stored XZJE is used, and a null one gives no
    // amount.
    if (row.value(IsCorrected).toLongLong() != 0)
        return IsNull(row, Corrected) ? std::nullopt : std::optional(row.value(Corrected).toDouble());
    if (IsNull(row, Price) || IsNull(row, Quantity))
        return std::nullopt;
    // Otherwise quantity × price, rounded to the cent after a small nudge. Example: 3 × 4.115 is
    // held as 12.34499…, the added 0.000001 lifts it past 12.345, so it rounds to 12.35.
    return std::round((row.value(Quantity).toDouble() * row.value(Price).toDouble() + 0.000001) * 100) / 100;
}

void AddError(const store::Statement& row, int index, BidderRows& bidder)
{
    const std::optional<double> corrected = CorrectedAmount(row);
    // Without a stated amount or a computable corrected one there is no error; only a difference
    // in cents records one.
    if (IsNull(row, Amount) || !corrected)
        return;
    const double stated = row.value(Amount).toDouble();
    if (Cents(stated) != Cents(*corrected))
        bidder.errors.insert(index, {stated, *corrected});
}

void AddChanges(const store::Statement& row, ComparisonTable table, int index, BidderRows& bidder)
{
    // Change texts carry the new values, so two bidders match only on the same changed quantity,
    // or the same changed features and unit (bill) or name (measure).
    if (row.value(QuantityChanged).toLongLong() != 0)
        bidder.changes.insert(ChangeKey(index, 0),
                              QStringLiteral("工程量 ") + row.value(Quantity).toString());
    if (row.value(FeaturesChanged).toLongLong() == 0)
        return;
    bidder.changes.insert(ChangeKey(index, 1),
                          table == ComparisonTable::BillItems
                              ? QStringLiteral("特征 %1；单位 %2")
                                    .arg(row.value(Features).toString(), row.value(Unit).toString())
                              : QStringLiteral("名称 ") + row.value(Name).toString());
}

// One statement per table for every bidder; the texts only where a signal reads them.
QString BidderRowsSql(ComparisonTable table)
{
    const bool bill = table == ComparisonTable::BillItems;
    // Code is selected only for unlinked rows, name and unit only for those or rows with changed
    // features, and features only for such bill rows; elsewhere these columns are null.
    return QStringLiteral("SELECT t.TBRID, t.DYID, t.ZHDJ, t.HJ, t.GCSL, t.XZJE, coalesce(b.isxz, 0), "
                          "coalesce(t.isXGSL, 0), coalesce(t.isXMTZDiff, 0), %1, "
                          "CASE WHEN coalesce(t.DYID, 0)=0 THEN t.XMBM END, "
                          "CASE WHEN coalesce(t.DYID, 0)=0 OR t.isXMTZDiff<>0 THEN t.XMMC END, "
                          "CASE WHEN coalesce(t.DYID, 0)=0 OR t.isXMTZDiff<>0 THEN t.JLDW END "
                          "FROM %2 t JOIN TBR b ON b.TBRID=t.TBRID WHERE t.TBRID<>?1")
        .arg(bill ? QStringLiteral("CASE WHEN t.isXMTZDiff<>0 THEN t.XMTZ1 END") : QStringLiteral("NULL"),
             SourceOf(table).table);
}

void LoadBidderItems(store::Database& db, qint64 control, ComparisonTable table, const ControlIndex& index,
                     const QHash<qint64, int>& bidderIndex, SimilarityData& data)
{
    store::Statement rows(db, BidderRowsSql(table));
    rows.bind(1, control);
    const QHash<qint64, int>& keys = index.of(table);
    while (rows.next()) {
        // Rows of bidders outside the batch are skipped.
        const auto bidder = bidderIndex.constFind(rows.value(Tbrid).toLongLong());
        if (bidder == bidderIndex.cend())
            continue;
        BidderRows& into = data.bidders[*bidder];
        const auto item = keys.constFind(rows.value(Dyid).toLongLong());
        // A DYID that names no control item of this table makes the row an extra, keyed with its
        // price; a second row with the same key from the same bidder overwrites the first.
        if (item == keys.cend()) {
            const ExtraItem extra{table, rows.value(Code).toString(), rows.value(Name).toString(),
                                  rows.value(Unit).toString(), PriceOf(rows, Price)};
            into.extras.insert(ExtraKey(extra), extra);
            continue;
        }
        if (into.linked[*item])
            continue; // a second row on the same control row: the first speaks for the bidder
        into.linked[*item] = 1;
        into.prices[*item] = PriceOf(rows, Price);
        // Stated errors are read from bill rows only.
        if (table == ComparisonTable::BillItems)
            AddError(rows, *item, into);
        AddChanges(rows, table, *item, into);
    }
}

// The attributes a bidder's pricing tool or staff write into the file header; the tender's own
// attributes (project name, tenderee, ...) are the same in every bid and say nothing.
const QList<std::pair<QString, QString>>& HeaderAttributes()
{
    static const QList<std::pair<QString, QString>> attributes{
        {QStringLiteral("BZDW"), QStringLiteral("编制单位")},
        {QStringLiteral("BZR"), QStringLiteral("编制人")},
        {QStringLiteral("TBFRDB"), QStringLiteral("投标人法定代表人")},
        {QStringLiteral("BZRQ"), QStringLiteral("编制时间")},
        {QStringLiteral("ZSM"), QStringLiteral("总说明")}};
    return attributes;
}

// Values equal to the control price's header of the same project are copied from the tender, not
// from another bidder, and do not count.
void LoadHeaders(store::Database& db, qint64 control, const QHash<qint64, int>& bidderIndex,
                 SimilarityData& data)
{
    QStringList columns;
    // Each attribute adds the bidder's column g.X and the linked control column c.X, so attribute
    // a is read at 2 + 2a and compared with 3 + 2a.
    for (const auto& [column, caption] : HeaderAttributes())
        columns << QStringLiteral("g.") + column << QStringLiteral("c.") + column;
    // The LEFT JOIN pairs each bidder project with the control project its DYID names; without a
    // match the c columns are null and read as empty, so any non-empty bidder value is kept.
    store::Statement rows(db,
                          QStringLiteral("SELECT g.TBRID, g.DYID, ") + columns.join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM GCMS g LEFT JOIN GCMS c ON c.XMID=g.DYID AND c.TBRID=?1 "
                                             "WHERE g.TBRID<>?1"));
    rows.bind(1, control);
    while (rows.next()) {
        const auto bidder = bidderIndex.constFind(rows.value(0).toLongLong());
        if (bidder == bidderIndex.cend())
            continue;
        for (int a = 0; a < HeaderAttributes().size(); ++a) {
            const QString value = rows.value(2 + 2 * a).toString().trimmed();
            // Both sides are trimmed first, so whitespace alone neither counts nor makes a
            // difference.
            if (!value.isEmpty() && value != rows.value(3 + 2 * a).toString().trimmed())
                data.bidders[*bidder].header.insert(
                    HeaderKey(HeaderAttributes().at(a).second, rows.value(1).toLongLong()), value);
        }
    }
}

void PrepareComparison(const std::vector<ControlItem>& items, BidderRows& bidder)
{
    // Every item starts with no cents, no ratio and not at the control price; only linked, priced
    // items are filled.
    bidder.cents.assign(items.size(), kNoCents);
    bidder.ratios.assign(items.size(), kNoPrice);
    bidder.atControl.assign(items.size(), 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const double price = bidder.prices[i], control = items[i].price;
        if (!bidder.linked[i] || std::isnan(price))
            continue;
        bidder.cents[i] = Cents(price);
        // At the control price means equal to it in cents, not bit for bit.
        bidder.atControl[i] = !std::isnan(control) && Cents(control) == bidder.cents[i];
        // A missing or zero control price leaves the ratio at kNoPrice, and such items stay out of
        // the pair correlation.
        if (!std::isnan(control) && control != 0)
            bidder.ratios[i] = price / control;
    }
}

void CountShares(SimilarityData& data)
{
    // missing counts, per item, the bidders without a linked row; shares counts each change and
    // each header value under its ShareKey.
    data.missing.assign(data.items.size(), 0);
    for (const BidderRows& bidder : std::as_const(data.bidders)) {
        for (std::size_t i = 0; i < data.items.size(); ++i)
            data.missing[i] += bidder.linked[i] ? 0 : 1;
        for (auto it = bidder.changes.cbegin(); it != bidder.changes.cend(); ++it)
            ++data.shares[ShareKey(it.key(), it.value())];
        for (auto it = bidder.header.cbegin(); it != bidder.header.cend(); ++it)
            ++data.shares[ShareKey(it.key(), it.value())];
        // Extras are counted by identity, price left out, once per bidder, so a bidder with the
        // same extra at two prices counts once.
        QSet<QString> extras;
        for (const ExtraItem& extra : bidder.extras)
            extras.insert(ExtraIdentity(extra));
        for (const QString& extra : std::as_const(extras))
            ++data.shares[extra];
    }
}

} // namespace

QString ExtraIdentity(const ExtraItem& item)
{
    return QStringList{ComparisonTableName(item.table), item.code, item.name, item.unit}.join(kSeparator);
}

QString ExtraKey(const ExtraItem& item)
{
    // The identity plus the price in cents, or an empty last part when the price is NaN.
    return ExtraIdentity(item) + kSeparator +
           (std::isnan(item.price) ? QString() : QString::number(Cents(item.price)));
}

QString HeaderKey(const QString& caption, qint64 project)
{
    return caption + kSeparator + QString::number(project);
}

QString HeaderCaption(const QString& key)
{
    // The text before the first separator, where HeaderKey puts the caption.
    return key.section(kSeparator, 0, 0);
}

QString ShareKey(const QString& key, const QString& value)
{
    return key + kSeparator + kSeparator + value;
}

QString ShareKey(qint64 key, const QString& value)
{
    // Change keys use this numeric form and header keys the string form; both land in the one
    // shares hash.
    return ShareKey(QString::number(key), value);
}

SimilarityData LoadSimilarityData(store::Database& db, const review::ReviewContext& context)
{
    SimilarityData data;
    ControlIndex index;
    LoadControlItems(db, context.control, ComparisonTable::BillItems, data, index);
    LoadControlItems(db, context.control, ComparisonTable::MeasureItems, data, index);
    QHash<qint64, int> bidderIndex;
    // Bidder positions follow BatchBidders order; each bidder's linked and prices vectors cover
    // the full item list before any row is read.
    for (const qint64 tbrid : review::BatchBidders(db, context.method)) {
        bidderIndex.insert(tbrid, int(data.bidders.size()));
        BidderRows bidder;
        bidder.tbrid = tbrid;
        bidder.linked.assign(data.items.size(), 0);
        bidder.prices.assign(data.items.size(), kNoPrice);
        data.bidders.append(std::move(bidder));
    }
    for (const ComparisonTable table : {ComparisonTable::BillItems, ComparisonTable::MeasureItems})
        LoadBidderItems(db, context.control, table, index, bidderIndex, data);
    LoadHeaders(db, context.control, bidderIndex, data);
    for (BidderRows& bidder : data.bidders)
        PrepareComparison(data.items, bidder);
    // Counted only once every bidder is loaded, since each count spans all bidders.
    CountShares(data);
    return data;
}

} // namespace bidreview::analysis
