#pragma once

#include <QString>
#include <optional>

namespace bidreview::analysis {

// The tables whose control-price rows the comparison sets beside the bidders' unit prices.
enum class ComparisonTable {
    BillItems,    // FBFX
    MeasureItems, // DECS (quantity-priced measure items)
    Materials,    // RCJ
};

// "bill", "measure", "material": the names the command line and the JSON use.
QString ComparisonTableName(ComparisonTable table);
std::optional<ComparisonTable> ParseComparisonTable(const QString& name);

} // namespace bidreview::analysis
