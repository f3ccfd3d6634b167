/*
 * Builds the queries of the unreasonable-price review. The bill-item and measure-item grids go
 * through the comparison queries of the main-item lists with ItemSet::NotMain, while the material
 * consumption page is built here from YSJG, with the control price's rows joined to the bidder's.
 * Each placeholder is numbered from params.size() right after its value is appended, so the
 * conditions must be added in the order in which they append values. LoadConsumptionComparison
 * recomputes the consumption totals before it runs that query.
 */
#include "review/unreasonable/UnreasonableLists.h"

#include "review/consumption/MaterialConsumptionTotals.h"
#include "review/mainitems/MainItemLists.h"
#include "store/Database.h"
#include "store/RowSet.h"

#include <cmath>

namespace bidreview::review {

namespace {

// The resources of the node: a division stands for its unit project. Appends its value to params.
QString ResourcesInNode(const ReviewNode& node, store::SqlParams& params)
{
    // The project node filters nothing and appends no value, so no placeholder number is used up.
    if (node.level == NodeLevel::Project)
        return {};
    params.append(node.key);
    // The number is the size after the append: with control and bidder already bound, the key
    // becomes ?3.
    const QString value = QStringLiteral("?%1").arg(params.size());
    switch (node.level) {
    case NodeLevel::SingleProject:
        return QStringLiteral(" AND y.DXGCID=") + value;
    case NodeLevel::UnitProject:
        return QStringLiteral(" AND y.DWGCID=") + value;
    default:
        // Any other level is taken as a division and filtered by the unit project its FB row
        // belongs to.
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
        // drop is the SQL expression from ConsumptionDropSql, so only rows with a nonzero drop
        // remain.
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
    return BillItemComparisonQuery(context, bidder, node, ItemSet::NotMain, problemsAt, std::nullopt);
}

BoundSql UnreasonableBillItemRelinkQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                         std::optional<double> problemsAt, qint64 controlDivision)
{
    // This differs from the grid query only in the control division passed in place of nullopt.
    return BillItemComparisonQuery(context, bidder, node, ItemSet::NotMain, problemsAt, controlDivision);
}

BoundSql UnreasonableMeasureItemsQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                       std::optional<double> problemsAt)
{
    return MeasureItemComparisonQuery(context, bidder, node, ItemSet::NotMain, problemsAt);
}

qint64 LinkedMeasureItem(store::Database& db, qint64 controlItem, qint64 bidder)
{
    // When several measure items are linked, the lowest CSID wins; a missing row gives a null that
    // toLongLong turns into 0.
    return db
        .scalar(QStringLiteral("SELECT CSID FROM DECS WHERE DYID=?1 AND TBRID=?2 ORDER BY CSID LIMIT 1"),
                {controlItem, bidder})
        .toLongLong();
}

qint64 UnitProjectOfNode(store::Database& db, const ReviewNode& node)
{
    if (node.level == NodeLevel::UnitProject)
        return node.key;
    // Project and single-project nodes give 0 without a query.
    if (node.level != NodeLevel::Division)
        return 0;
    return db.scalar(QStringLiteral("SELECT DWGCID FROM FB WHERE FBID=?1"), {node.key}).toLongLong();
}

double MinimumConsumptionDrop(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Text that does not parse, or a value that is not finite, counts as 0; for example, " 5 "
    // gives 5 and "abc" gives 0.
    return ok && std::isfinite(value) ? value : 0.0;
}

BoundSql ConsumptionComparisonQuery(qint64 control, qint64 bidder, const ReviewNode& node,
                                    const ConsumptionFilter& filter)
{
    const QString drop = ConsumptionDropSql(QStringLiteral("y"));
    // ?1 is the control price and ?2 the bidder; the LEFT JOIN keeps control resources that have
    // no linked bidder resource, with null t columns.
    BoundSql query{QStringLiteral("SELECT y.*, %1 AS XJBL, y.YSHL AS \"y.yshl\", y.TBRHL AS \"y.tbrhl\", "
                                  "t.CLID AS TCLID, t.MC AS \"t.mc\", t.BH AS \"t.bh\", t.GG AS \"t.gg\", "
                                  "t.DW AS \"t.dw\", t.DJ AS \"t.dj\" FROM YSJG y LEFT JOIN YSJG t ON "
                                  "t.CLID=y.DYID AND t.TBRID=?2 WHERE y.TBRID=?1 AND y.isRepeat=0")
                       .arg(drop),
                   {control, bidder}};
    query.sql += ResourcesInNode(node, query.params);
    query.sql += KindCondition(filter.kind);
    query.sql += ScopeCondition(filter.scope, drop);
    // Without showUnmatched, the rows whose LEFT JOIN found nothing are dropped.
    if (!filter.showUnmatched)
        query.sql += QStringLiteral(" AND t.CLID IS NOT NULL");
    // The minimum is bound last; with a unit-project node, params are control, bidder, key and
    // minimum, so the minimum is ?4. coalesce makes a null drop count as 0, so it passes only when
    // the minimum is 0 or below.
    query.params.append(MinimumConsumptionDrop(filter.minimumDrop));
    query.sql += QStringLiteral(" AND abs(coalesce(%1,0))>=?%2 ORDER BY y.BH, y.CLID")
                     .arg(drop)
                     .arg(query.params.size());
    return query;
}

store::RowSet LoadConsumptionComparison(store::Database& db, qint64 control, qint64 bidder,
                                        const ReviewNode& node, const ConsumptionFilter& filter)
{
    // The totals are written first, so that the comparison reads figures for this control price
    // and bidder.
    ComputeMaterialConsumptionTotals(db, control, bidder);
    const BoundSql query = ConsumptionComparisonQuery(control, bidder, node, filter);
    return db.query(query.sql, query.params);
}

} // namespace bidreview::review
