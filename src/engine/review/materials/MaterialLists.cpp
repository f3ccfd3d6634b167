/*
 * Builds the bound SQL of the material and equipment comparison. Control-price resources (y) are
 * LEFT JOINed with the bidder's linked resources (t). The scope, kind, unmatched-row and deviation
 * filters are appended as text. ?1 to ?4 are always bound, and the node's conditions start at ?5.
 * The sort column is formatted into the text, so it is accepted only when IsMaterialSortColumn
 * finds it among the query's own column names.
 */
#include "review/materials/MaterialLists.h"

#include <QStringList>

namespace bidreview::review {

namespace {

// For example, a control price of 16.40 against a bidder price of 13.94 gives 15.00. A missing
// bidder price gives 100, and a control price of 0 gives 0.
const QString kDeviation =
    QStringLiteral("round(iif(ifnull(y.DJ,0)=0, 0, (y.DJ-ifnull(t.DJ,0))/y.DJ*100), 2)");

const QStringList& SideColumns()
{
    static const QStringList columns{QStringLiteral("clid"), QStringLiteral("bh"),  QStringLiteral("mc"),
                                     QStringLiteral("gg"),   QStringLiteral("dw"),  QStringLiteral("sl"),
                                     QStringLiteral("dj"),   QStringLiteral("clbz")};
    return columns;
}

QString Columns()
{
    QStringList columns;
    // All y columns come first, then all t columns, each named like "y.dj".
    for (const QString& side : {QStringLiteral("y"), QStringLiteral("t")})
        for (const QString& column : SideColumns())
            columns << QStringLiteral("%1.%2 AS \"%1.%2\"").arg(side, column);
    columns << QStringLiteral("y.iszyxm AS \"y.iszyxm\"") << kDeviation + QStringLiteral(" AS xjbl");
    return columns.join(QStringLiteral(", "));
}

QString KindCondition(MaterialKind kind)
{
    switch (kind) {
    case MaterialKind::Labour:
        // The CLBZ letters are A for labour, B and D for materials, C for machinery and E for
        // equipment.
        return QStringLiteral(" AND y.CLBZ='A'");
    case MaterialKind::Materials:
        return QStringLiteral(" AND y.CLBZ IN ('B','D')");
    case MaterialKind::Machinery:
        return QStringLiteral(" AND y.CLBZ='C'");
    case MaterialKind::Equipment:
        return QStringLiteral(" AND y.CLBZ='E'");
    case MaterialKind::All:
        break;
    }
    return {};
}

// ?3 the threshold 主要材料下降比例.
QString ScopeCondition(MaterialScope scope)
{
    switch (scope) {
    case MaterialScope::Main:
        return QStringLiteral(" AND y.iszyxm<>0");
    case MaterialScope::ErrorsOnly:
        // The rounded deviation is compared without a margin. 14.999999999999996 rounds to 15.00
        // and so still meets a threshold of 15.
        return QStringLiteral(" AND y.iszyxm<>0 AND ") + kDeviation + QStringLiteral(">=?3");
    case MaterialScope::All:
        break;
    }
    return {};
}

QString OrderBy(const MaterialSort& sort)
{
    // A name outside the allowed set falls back to the control resource order.
    if (!IsMaterialSortColumn(sort.column))
        return QStringLiteral(" ORDER BY y.CLID, t.CLID");
    // The lower-cased name is quoted as the alias, as in "t.dj". The two CLIDs break ties, so rows
    // with equal values keep a fixed order.
    return QStringLiteral(" ORDER BY \"%1\"%2, y.CLID, t.CLID")
        .arg(sort.column.toLower(), sort.descending ? QStringLiteral(" DESC") : QString());
}

} // namespace

bool IsMaterialSortColumn(const QString& column)
{
    const QString name = column.toLower();
    // Besides xjbl and y.iszyxm, the name must be y or t, then a dot at position 1, then a side
    // column. "T.DJ" passes, while "t.iszyxm" and "yy.dj" do not.
    if (name == QLatin1String("xjbl") || name == QLatin1String("y.iszyxm"))
        return true;
    const qsizetype dot = name.indexOf(u'.');
    return dot == 1 && (name.front() == u'y' || name.front() == u't') && SideColumns().contains(name.mid(2));
}

BoundSql MaterialComparisonQuery(const ReviewContext& context, qint64 bidder, const ReviewNode& node,
                                 const MaterialComparisonFilter& filter)
{
    // 5 follows the four fixed parameters.
    const BoundSql inNode = ControlRowsInNode(node, QStringLiteral("y"), 5, false);
    const QString unmatched =
        context.parameters.showUnmatchedMaterials ? QString() : QStringLiteral(" AND t.CLID IS NOT NULL");
    BoundSql query{
        QStringLiteral("SELECT ") + Columns() +
            QStringLiteral(" FROM YSJG y LEFT JOIN YSJG t ON t.DYID=y.CLID AND t.TBRID=?1 "
                           "WHERE y.TBRID=?2") +
            ScopeCondition(filter.scope) + KindCondition(filter.kind) + unmatched +
            QStringLiteral(" AND abs(") + kDeviation + QStringLiteral(")>=?4 AND ") + inNode.sql +
            OrderBy(filter.sort),
        {bidder, context.control, context.parameters.mainMaterialDropPercent, filter.minimumDeviation}};
    query.params += inNode.params;
    return query;
}

} // namespace bidreview::review
