#include "review/unreasonable/UnreasonableLists.h"

#include "review/consumption/MaterialConsumptionTotals.h"
#include "review/mainitems/DroppedItemCounts.h"
#include "store/Database.h"

#include <cmath>

namespace bidreview::review {

namespace {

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

// ?1 the bidder, ?2 the control price, ?3 the button caption; the node's values from ?4.
QString BillRows(const QString& inNode)
{
    return QStringLiteral(
               "SELECT y.QDID, y.FBID, y.XMBM, y.XMMC, y.JLDW, y.GCSL, y.ZHDJ, y.HJ, y.XMTZ, y.XMTZ1, "
               "B.DYID, "
               "B.QDID AS TQDID, B.XMTZ AS TXMTZ, B.XMTZ1 AS TXMTZ1, B.XMBM AS TXMBM, B.XMMC AS TXMMC, "
               "B.JLDW AS TJLDW, B.GCSL AS TGCSL, B.ZHDJ AS TZHDJ, B.HJ AS THJ, B.PCJE, B.BFB, B.isFS, "
               "B.isXGSL, B.isBHLBJ, B.isXMTZDiff, B.TBRID, B.DWGCID AS dwgcid, ?3 AS JZBH FROM FBFX y "
               "LEFT JOIN FBFX B ON B.TBRID=?1 AND B.DYID=y.QDID AND B.FBID IN (SELECT FBID FROM FB WHERE "
               "TBRID=?1 AND DYID=y.FBID) WHERE y.TBRID=?2 AND y.iszyxm=0 AND ") +
           inNode;
}

QString ProblemCondition(const QString& column, std::optional<double> problemsAt, store::SqlParams& params)
{
    if (!problemsAt)
        return {};
    params.append(*problemsAt - kDropMargin);
    return QStringLiteral(" AND %1>=?%2").arg(column).arg(params.size());
}

BoundSql BillItems(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                   std::optional<double> problemsAt, std::optional<qint64> relinkDivision)
{
    const BoundSql inNode = ControlRowsInNode(node, QStringLiteral("y"), 4);
    BoundSql query{BillRows(inNode.sql), {bidder, context.control, QStringLiteral("较正编号...")}};
    query.params += inNode.params;
    query.sql += ProblemCondition(QStringLiteral("B.BFB"), problemsAt, query.params);
    if (relinkDivision) {
        query.params.append(*relinkDivision);
        query.sql += QStringLiteral(" AND B.QDID IS NOT NULL AND y.FBID=?%1").arg(query.params.size());
    }
    query.sql += QStringLiteral(" ORDER BY y.QDID, B.QDID");
    return query;
}

// The resources of the node: a division stands for its unit project. Appends its value to params.
QString ResourcesInNode(const ReviewNode& node, store::SqlParams& params)
{
    if (node.level == NodeLevel::Project)
        return {};
    params.append(node.key);
    const QString value = QStringLiteral("?%1").arg(params.size());
    switch (node.level) {
    case NodeLevel::SingleProject:
        return QStringLiteral(" AND y.DXGCID=") + value;
    case NodeLevel::UnitProject:
        return QStringLiteral(" AND y.DWGCID=") + value;
    default:
        return QStringLiteral(" AND y.DWGCID=(SELECT DWGCID FROM FB WHERE FBID=%1)").arg(value);
    }
}

QString KindCondition(ConsumptionKind kind)
{
    switch (kind) {
    case ConsumptionKind::Labour:
        return QStringLiteral(" AND y.CLBZ='A'");
    case ConsumptionKind::Materials:
        return QStringLiteral(" AND y.CLBZ IN ('B','D')");
    case ConsumptionKind::Machinery:
        return QStringLiteral(" AND y.CLBZ='C'");
    case ConsumptionKind::Equipment:
        return QStringLiteral(" AND y.CLBZ='E'");
    default:
        return {};
    }
}

QString ScopeCondition(ConsumptionScope scope, const QString& drop)
{
    switch (scope) {
    case ConsumptionScope::Main:
        return QStringLiteral(" AND y.iszyxm<>0");
    case ConsumptionScope::MainWithDrop:
        return QStringLiteral(" AND y.iszyxm<>0 AND %1<>0").arg(drop);
    case ConsumptionScope::AllWithDrop:
        return QStringLiteral(" AND %1<>0").arg(drop);
    default:
        return {};
    }
}

} // namespace

BoundSql UnreasonableBillItemsQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                    std::optional<double> problemsAt)
{
    return BillItems(context, bidder, node, problemsAt, std::nullopt);
}

BoundSql UnreasonableBillItemRelinkQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                         std::optional<double> problemsAt, qint64 controlDivision)
{
    return BillItems(context, bidder, node, problemsAt, controlDivision);
}

BoundSql UnreasonableMeasureItemsQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                       std::optional<double> problemsAt)
{
    const BoundSql inNode = ControlRowsInNode(node, QStringLiteral("Y"), 4);
    BoundSql query{
        QStringLiteral("SELECT ") + MeasureColumns(QStringLiteral("Y")) + QStringLiteral(", ") +
            MeasureColumns(QStringLiteral("T")) +
            QStringLiteral(", ?3 AS DYXM FROM DECS Y LEFT JOIN DECS T ON T.TBRID=?1 AND T.DYID=Y.CSID "
                           "WHERE Y.TBRID=?2 AND Y.iszyxm=0 AND ") +
            inNode.sql,
        {bidder, context.control, QStringLiteral("选择项目")}};
    query.params += inNode.params;
    query.sql += ProblemCondition(QStringLiteral("T.BFB"), problemsAt, query.params);
    query.sql += QStringLiteral(" ORDER BY Y.CSID, T.CSID");
    return query;
}

qint64 LinkedMeasureItem(store::Database& db, qint64 controlItem, qint64 bidder)
{
    return db
        .scalar(QStringLiteral("SELECT CSID FROM DECS WHERE DYID=?1 AND TBRID=?2 ORDER BY CSID LIMIT 1"),
                {controlItem, bidder})
        .toLongLong();
}

qint64 UnitProjectOfNode(store::Database& db, const ReviewNode& node)
{
    if (node.level == NodeLevel::UnitProject)
        return node.key;
    if (node.level != NodeLevel::Division)
        return 0;
    return db.scalar(QStringLiteral("SELECT DWGCID FROM FB WHERE FBID=?1"), {node.key}).toLongLong();
}

double MinimumConsumptionDrop(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

BoundSql ConsumptionComparisonQuery(qint64 control, qint64 bidder, const ReviewNode& node,
                                    const ConsumptionFilter& filter)
{
    const QString drop = ConsumptionDropSql(QStringLiteral("y"));
    BoundSql query{QStringLiteral("SELECT y.*, %1 AS XJBL, y.YSHL AS \"y.yshl\", y.TBRHL AS \"y.tbrhl\", "
                                  "t.CLID AS TCLID, t.MC AS \"t.mc\", t.BH AS \"t.bh\", t.GG AS \"t.gg\", "
                                  "t.DW AS \"t.dw\", t.DJ AS \"t.dj\" FROM YSJG y LEFT JOIN YSJG t ON "
                                  "t.CLID=y.DYID AND t.TBRID=?2 WHERE y.TBRID=?1 AND y.isRepeat=0")
                       .arg(drop),
                   {control, bidder}};
    query.sql += ResourcesInNode(node, query.params);
    query.sql += KindCondition(filter.kind);
    query.sql += ScopeCondition(filter.scope, drop);
    if (!filter.showUnmatched)
        query.sql += QStringLiteral(" AND t.CLID IS NOT NULL");
    query.params.append(MinimumConsumptionDrop(filter.minimumDrop));
    query.sql += QStringLiteral(" AND abs(coalesce(%1,0))>=?%2 ORDER BY y.BH, y.CLID")
                     .arg(drop)
                     .arg(query.params.size());
    return query;
}

} // namespace bidreview::review
