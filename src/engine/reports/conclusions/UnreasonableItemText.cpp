/*
 * Builds the unreasonable-price texts for bill items and measure items by reusing PricedItemLines
 * with a different counterpart condition and filter. BuildUnreasonableItemText stores the result
 * in the column for the table.
 */
#include "reports/conclusions/UnreasonableItemText.h"

#include "reports/conclusions/MainItemText.h"
#include "review/common/ConclusionText.h"

namespace bidreview::reports {

using review::Headed;
using review::StoreConclusion;

QString UnreasonableItemText(store::Database& db, const review::ReviewContext& context,
                             review::ItemTable table, qint64 bidder)
{
    // Only ?1 and ?2 are bound, since the filter binds nothing of its own. The counterpart is
    // joined only when it is not a main item, and the filter tests t alone, so a row linked to a
    // main item is still listed, just with an empty control price.
    const QString lines = PricedItemLines(db, table, QStringLiteral("c.iszyxm=0"),
                                          QStringLiteral("t.isBHLBJ<>0"), {bidder, context.control});
    return Headed(table == review::ItemTable::BillItems ? u"分部分项不合理报价：" : u"措施项目不合理报价：",
                  lines);
}

void BuildUnreasonableItemText(store::Database& db, const review::ReviewContext& context,
                               review::ItemTable table, qint64 bidder)
{
    const QString column =
        table == review::ItemTable::BillItems ? QStringLiteral("hlxfbfx_bz") : QStringLiteral("hlxcsxm_bz");
    // The column is chosen by the same table test as the heading, so bill texts always land in
    // hlxfbfx_bz and measure texts in hlxcsxm_bz.
    StoreConclusion(db, context.method, bidder, column,
                    [&](qint64 t) { return UnreasonableItemText(db, context, table, t); });
}

} // namespace bidreview::reports
