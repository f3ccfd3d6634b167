/*
 * Loads the breakdown of a control item and of its linked bidder item, turns each into a list
 * sorted by quantity, then pairs and counts them. Sorting comes before pairing because
 * SortByQuantity clears partners and ByOrder pairs by position.
 */
#include "review/consumption/ItemConsumption.h"

#include "review/consumption/AggregateConsumption.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::review {

namespace {

struct ItemRow
{
    QString consumption;
    qint64 unit = 0;
};

ItemRow ReadItem(store::Database& db, ItemTable table, qint64 key)
{
    // A key of 0 or below reads nothing; the empty text then gives an empty list, and the unit is
    // 0.
    if (key <= 0)
        return {};
    const store::RowSet rows = db.query(
        QStringLiteral("SELECT HLXML, DWGCID FROM %1 WHERE %2=?1").arg(TableName(table), KeyColumn(table)),
        {key});
    if (rows.isEmpty())
        return {};
    return {rows.row(0).at(0).toString(), rows.row(0).at(1).toLongLong()};
}

ConsumptionList SortedConsumption(const QString& text)
{
    ConsumptionList list = AggregateConsumption(text);
    SortByQuantity(list);
    return list;
}

} // namespace

ItemConsumption CompareItemConsumption(store::Database& db, ItemTable table, qint64 controlItem,
                                       qint64 bidderItem, ConsumptionPairing mode, int decimals)
{
    ItemConsumption result;
    result.control = SortedConsumption(ReadItem(db, table, controlItem).consumption);
    const ItemRow bidder = ReadItem(db, table, bidderItem);
    result.bidder = SortedConsumption(bidder.consumption);
    // Without a bidder item, pairing is skipped, so every control entry keeps partner -1 and
    // counts as unpaired.
    if (bidderItem > 0)
        PairConsumption(db, result.control, result.bidder, mode, bidder.unit);
    result.findings = CountConsumptionFindings(result.control, result.bidder, decimals);
    return result;
}

} // namespace bidreview::review
