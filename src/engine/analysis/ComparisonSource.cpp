/*
 * Maps each comparison table to its source table, its key column, and the SQL expressions for
 * code, name, unit and price that the comparison queries use.
 */
#include "analysis/ComparisonSource.h"

namespace bidreview::analysis {

ComparisonSource SourceOf(ComparisonTable table)
{
    switch (table) {
    case ComparisonTable::MeasureItems:
        return {QStringLiteral("DECS"),
                QStringLiteral("CSID"),
                QStringLiteral("r.XMBM"),
                QStringLiteral("r.XMMC"),
                QStringLiteral("r.JLDW"),
                QStringLiteral("r.ZHDJ"),
                true};
    case ComparisonTable::Materials:
        return {QStringLiteral("YSJG"),
                QStringLiteral("CLID"),
                QStringLiteral("r.BH"),
                QStringLiteral("iif(ifnull(r.GG,'')='', r.MC, ifnull(r.MC,'')||' '||r.GG)"),
                QStringLiteral("r.DW"),
                QStringLiteral("r.DJ"),
                false};
    case ComparisonTable::BillItems:
        break;
    }
    // BillItems, and any value outside the listed cases, reads from FBFX.
    return {QStringLiteral("FBFX"),
            QStringLiteral("QDID"),
            QStringLiteral("r.XMBM"),
            QStringLiteral("r.XMMC"),
            QStringLiteral("r.JLDW"),
            QStringLiteral("r.ZHDJ"),
            true};
}

} // namespace bidreview::analysis
