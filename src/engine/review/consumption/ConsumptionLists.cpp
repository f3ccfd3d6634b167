/*
 * Builds the bound SQL for the consumption screens: the control price's resources with the totals
 * and links that ComputeMaterialConsumptionTotals left on them, and the linked item pairs that
 * have a breakdown.
 */
#include "review/consumption/ConsumptionLists.h"

#include "review/consumption/MaterialConsumptionTotals.h"

namespace bidreview::review {

BoundSql MaterialConsumptionQuery(qint64 control, qint64 bidder)
{
    // The join also requires t.TBRID=?2, so a link left on the control rows by another bidder's
    // totals shows NULL columns rather than that bidder's resource.
    return {QStringLiteral(
                "SELECT y.*, %1 AS XJBL, t.CLID AS TCLID, t.BH AS TBH, t.MC AS TMC, t.GG AS TGG, "
                "t.DW AS TDW, t.DJ AS TDJ FROM YSJG y LEFT JOIN YSJG t ON t.CLID=y.DYID AND t.TBRID=?2 "
                "WHERE y.TBRID=?1 AND y.isRepeat=0 ORDER BY y.BH, y.CLID")
                .arg(ConsumptionDropSql(QStringLiteral("y"))),
            {control, bidder}};
}

BoundSql ConsumptionItemsQuery(ItemTable table, qint64 bidder)
{
    return {
        QStringLiteral("SELECT y.%2 AS YKEY, t.%2 AS TKEY, y.XMBM, y.XMMC FROM %1 t JOIN %1 y ON y.%2=t.DYID "
                       "WHERE t.TBRID=?1 AND y.TBRID<>?1 AND (coalesce(y.HLXML,'')<>'' OR "
                       "coalesce(t.HLXML,'')<>'') ORDER BY y.%2, t.%2")
            .arg(TableName(table), KeyColumn(table)),
        {bidder}};
}

} // namespace bidreview::review
