/*
 * Builds the main-item conclusion texts for bill items and measure items. MainItemText picks the
 * drop threshold for the table. PricedItemLines runs one query that joins the bidder's rows to the
 * control price's counterparts and to the division path, and PricedItemLine formats each row
 * before NumberedLines numbers them. BuildMainItemText hands MainItemText to StoreConclusion,
 * which calls it per bidder and writes the text into the column that matches the table.
 */
#include "reports/conclusions/MainItemText.h"

#include "core/NumberText.h"
#include "review/common/ConclusionLines.h"
#include "review/common/ConclusionText.h"
#include "review/mainitems/DroppedItemCounts.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::reports {

using review::DivisionPathExpression;
using review::Headed;
using review::ItemPathJoins;
using review::kLineEnd;
using review::NumberedLines;
using review::StoreConclusion;
using review::StoredNumber;

namespace {

// The column positions are fixed by the SELECT in PricedItemLines: 0 path, 1 XMBM, 2 XMMC, 3 the
// bidder's ZHDJ, 4 the counterpart's ZHDJ, 5 BFB. Changing either one means changing the other.
QString PricedItemLine(const store::RowSet& rows)
{
    return rows.value(0).toString() + QStringLiteral("->") + rows.value(1).toString() +
           QStringLiteral("   ") + rows.value(2).toString() + QStringLiteral(" 报价 ") +
           StoredNumber(rows.value(3)) + QStringLiteral(" 低于控制价 ") + StoredNumber(rows.value(4)) +
           QStringLiteral(" 的 ") + core::FormatDecimals(2, rows.value(5).toDouble()) + QLatin1Char('%');
}

} // namespace

QString PricedItemLines(store::Database& db, review::ItemTable table, const QString& counterpart,
                        const QString& filter, const QVariantList& params)
{
    const QString name = review::TableName(table);
    const QString key = review::KeyColumn(table);
    // ?1 (bidder) and ?2 (control-price bidder) are written into the statement itself, so every
    // caller's params must start with those two, and its own values begin at ?3. The counterpart
    // condition sits in the ON clause, so an unmatched row keeps c's columns NULL instead of
    // disappearing; only a filter that tests c removes it.
    store::RowSet rows = db.query(
        QStringLiteral("SELECT ") + DivisionPathExpression() +
            QStringLiteral(", t.XMBM, t.XMMC, t.ZHDJ, c.ZHDJ, t.BFB FROM %1 t LEFT JOIN %1 c ON c.%2=t.DYID "
                           "AND c.TBRID=?2 AND %3")
                .arg(name, key, counterpart) +
            ItemPathJoins(QStringLiteral("t")) + QStringLiteral(" WHERE t.TBRID=?1 AND ") + filter +
            QStringLiteral(" ORDER BY t.DXGCID, t.DWGCID, t.FBID, t.%1").arg(key),
        params);
    return NumberedLines(rows, PricedItemLine, QString::fromUtf16(kLineEnd));
}

QString MainItemText(store::Database& db, const review::ReviewContext& context, review::ItemTable table,
                     qint64 bidder)
{
    const bool bill = table == review::ItemTable::BillItems;
    const double threshold = bill ? review::BillDropThreshold(context.parameters, true)
                                  : review::MeasureDropThreshold(context.parameters, true);
    // The counterpart condition appears both in the join and in the WHERE filter, so only rows
    // linked to a main item remain. Lowering the threshold by kDropMargin lets a BFB stated
    // exactly at the threshold, say 10, still pass when it is stored a hair under 10.
    const QString lines =
        PricedItemLines(db, table, QStringLiteral("c.iszyxm<>0"), QStringLiteral("c.iszyxm<>0 AND t.BFB>=?3"),
                        {bidder, context.control, threshold - review::kDropMargin});
    return Headed(bill ? u"主要分部分项：" : u"主要措施项目：", lines);
}

void BuildMainItemText(store::Database& db, const review::ReviewContext& context, review::ItemTable table,
                       qint64 bidder)
{
    const QString column =
        table == review::ItemTable::BillItems ? QStringLiteral("zyfbfx_bz") : QStringLiteral("zycsxm_bz");
    // StoreConclusion receives a callback that takes a bidder id, so the same builder serves a
    // single bidder or every bidder of the batch.
    StoreConclusion(db, context.method, bidder, column,
                    [&](qint64 t) { return MainItemText(db, context, table, t); });
}

} // namespace bidreview::reports
