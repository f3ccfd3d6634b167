/*
 * Builds the bound SQL of the price-level lists, which compare control-price items with one
 * bidder's linked items: bill items from FBFX and quantity-priced measure items from DECS. The
 * control side leads, and the bidder side is LEFT JOINed, so a control item the bidder did not
 * price still gives a row with empty bidder values. ?1 to ?3 are fixed, the node's conditions
 * start at ?4, and each optional condition then appends its value and takes its number from the
 * new parameter count, so the appends must happen in the order of the SQL text.
 * ControlBillItemValues reads one control item on its own.
 */
#include "review/mainitems/MainItemLists.h"

#include "review/mainitems/DroppedItemCounts.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::review {

namespace {

// Each column is selected once for each side.
const char* const kMeasureColumns[] = {"CSID", "FBID",   "DWGCID",     "DXGCID", "TBRID", "DYID",    "XMBM",
                                       "XMMC", "JLDW",   "GCSL",       "ZHDJ",   "HJ",    "XMTZ",    "iszyxm",
                                       "isFS", "isXGSL", "isXMTZDiff", "BFB",    "PCJE",  "isBHLBJ", "jl"};

QString MeasureColumns(const QString& side)
{
    QStringList columns;
    for (const char* column : kMeasureColumns)
        columns << QStringLiteral("%1.%2 AS \"%1.%2\"").arg(side, QString::fromLatin1(column));
    return columns.join(QStringLiteral(", "));
}

QString InSet(ItemSet set, const QString& alias)
{
    // Any nonzero iszyxm counts as main.
    return alias + (set == ItemSet::Main ? QStringLiteral(".iszyxm<>0") : QStringLiteral(".iszyxm=0"));
}

// ?1 the bidder, ?2 the control price, ?3 the button caption; the node's values from ?4.
QString BillRows(ItemSet set, const QString& inNode)
{
    // A bidder item joins only if its division (FB) is linked to the control item's division. An
    // item linked across divisions therefore shows as unpriced.
    return QStringLiteral(
               "SELECT y.QDID, y.FBID, y.XMBM, y.XMMC, y.JLDW, y.GCSL, y.ZHDJ, y.HJ, y.XMTZ, y.XMTZ1, "
               "B.DYID, "
               "B.QDID AS TQDID, B.XMTZ AS TXMTZ, B.XMTZ1 AS TXMTZ1, B.XMBM AS TXMBM, B.XMMC AS TXMMC, "
               "B.JLDW AS TJLDW, B.GCSL AS TGCSL, B.ZHDJ AS TZHDJ, B.HJ AS THJ, B.PCJE, B.BFB, B.isFS, "
               "B.isXGSL, B.isBHLBJ, B.isXMTZDiff, B.TBRID, B.DWGCID AS dwgcid, ?3 AS JZBH FROM FBFX y "
               "LEFT JOIN FBFX B ON B.TBRID=?1 AND B.DYID=y.QDID AND B.FBID IN (SELECT FBID FROM FB WHERE "
               "TBRID=?1 AND DYID=y.FBID) WHERE y.TBRID=?2 AND ") +
           InSet(set, QStringLiteral("y")) + QStringLiteral(" AND ") + inNode;
}

// The condition "显示问题清单" adds, with its threshold appended to the params.
QString ProblemCondition(const QString& column, std::optional<double> problemsAt, store::SqlParams& params)
{
    if (!problemsAt)
        return {};
    // The number comes from the size after the append. With five values bound, the threshold
    // becomes the sixth and the condition reads "?6".
    params.append(*problemsAt - kDropMargin);
    return QStringLiteral(" AND %1>=?%2").arg(column).arg(params.size());
}

} // namespace

BoundSql BillItemComparisonQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                 ItemSet set, std::optional<double> problemsAt,
                                 std::optional<qint64> relinkDivision)
{
    // 4 is the first free parameter number after the bidder, the control price and the caption.
    const BoundSql inNode = ControlRowsInNode(node, QStringLiteral("y"), 4);
    BoundSql query{BillRows(set, inNode.sql), {bidder, context.control, QStringLiteral("较正编号...")}};
    query.params += inNode.params;
    query.sql += ProblemCondition(QStringLiteral("B.BFB"), problemsAt, query.params);
    // The division is appended after any problem threshold, so it takes ?5 or ?6 depending on
    // whether the threshold is present. B.QDID IS NOT NULL drops the control items the bidder
    // lacks.
    if (relinkDivision) {
        query.params.append(*relinkDivision);
        query.sql += QStringLiteral(" AND B.QDID IS NOT NULL AND y.FBID=?%1").arg(query.params.size());
    }
    // B.QDID orders the rows when two bidder items share one control item.
    query.sql += QStringLiteral(" ORDER BY y.QDID, B.QDID");
    return query;
}

BoundSql MeasureItemComparisonQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                    ItemSet set, std::optional<double> problemsAt)
{
    // The upper-case alias Y matches the names MeasureColumns builds, such as "Y.CSID".
    const BoundSql inNode = ControlRowsInNode(node, QStringLiteral("Y"), 4);
    BoundSql query{
        QStringLiteral("SELECT ") + MeasureColumns(QStringLiteral("Y")) + QStringLiteral(", ") +
            MeasureColumns(QStringLiteral("T")) +
            QStringLiteral(", ?3 AS DYXM FROM DECS Y LEFT JOIN DECS T ON T.TBRID=?1 AND T.DYID=Y.CSID "
                           "WHERE Y.TBRID=?2 AND ") +
            InSet(set, QStringLiteral("Y")) + QStringLiteral(" AND ") + inNode.sql,
        {bidder, context.control, QStringLiteral("选择项目")}};
    query.params += inNode.params;
    query.sql += ProblemCondition(QStringLiteral("T.BFB"), problemsAt, query.params);
    query.sql += QStringLiteral(" ORDER BY Y.CSID, T.CSID");
    return query;
}

BoundSql MainBillItemsQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                            std::optional<double> problemsAt)
{
    return BillItemComparisonQuery(context, bidder, node, ItemSet::Main, problemsAt, std::nullopt);
}

BoundSql MainBillItemRelinkQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                 std::optional<double> problemsAt, qint64 controlDivision)
{
    return BillItemComparisonQuery(context, bidder, node, ItemSet::Main, problemsAt, controlDivision);
}

ControlItemValues ControlBillItemValues(store::Database& db, qint64 controlItem)
{
    // The lookup is by QDID alone, without TBRID. Only the first row is read, and no row gives
    // zeros.
    store::RowSet rows = db.query(QStringLiteral("SELECT ZHDJ, GCSL FROM FBFX WHERE QDID=?1"), {controlItem});
    if (rows.atEnd())
        return {};
    return {rows.value(0).toDouble(), rows.value(1).toDouble()};
}

BoundSql MainMeasureItemsQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                               std::optional<double> problemsAt)
{
    return MeasureItemComparisonQuery(context, bidder, node, ItemSet::Main, problemsAt);
}

} // namespace bidreview::review
