/*
 * Converts comparison tables to and from their short names; parsing matches against
 * ComparisonTableName itself, so the two directions cannot drift apart.
 */
#include "analysis/ComparisonTable.h"

namespace bidreview::analysis {

QString ComparisonTableName(ComparisonTable table)
{
    switch (table) {
    case ComparisonTable::MeasureItems:
        return QStringLiteral("measure");
    case ComparisonTable::Materials:
        return QStringLiteral("material");
    case ComparisonTable::BillItems:
        break;
    }
    // BillItems, and any value not listed, is named "bill".
    return QStringLiteral("bill");
}

std::optional<ComparisonTable> ParseComparisonTable(const QString& name)
{
    for (ComparisonTable table :
         {ComparisonTable::BillItems, ComparisonTable::MeasureItems, ComparisonTable::Materials})
        if (name == ComparisonTableName(table))
            return table;
    // An unknown name, or a known one in different case, gives none.
    return std::nullopt;
}

} // namespace bidreview::analysis
