#pragma once

#include <QString>

namespace bidreview::review {

// The two tables whose rows the conformity and negative-price checks review one by one.
enum class ItemTable {
    BillItems,    // FBFX, key QDID
    MeasureItems, // DECS (quantity-priced measure items), key CSID
};

inline QString TableName(ItemTable table)
{
    return table == ItemTable::BillItems ? QStringLiteral("FBFX") : QStringLiteral("DECS");
}

inline QString KeyColumn(ItemTable table)
{
    return table == ItemTable::BillItems ? QStringLiteral("QDID") : QStringLiteral("CSID");
}

} // namespace bidreview::review
