/*
 * Turns a structure-tree node into a WHERE fragment with numbered placeholders and the values to
 * bind to them. Control-price rows are matched by their own structure columns. A bidder's rows are
 * matched through the bidder's structure rows whose DYID is the node's key. Callers pass
 * firstParameter so these placeholders follow their own.
 */
#include "review/common/NodeFilter.h"

namespace bidreview::review {

namespace {

QString Placeholder(int number)
{
    return QLatin1Char('?') + QString::number(number);
}

// The column of a row that names its node of that level, and the structure table that holds the
// nodes of the level.
struct LevelColumns
{
    QString column;
    QString structureTable;
};

// The Project level has no column and yields empty names, but both callers return "1=1" before
// reaching this for that level.
LevelColumns ColumnsOf(NodeLevel level)
{
    switch (level) {
    case NodeLevel::SingleProject:
        return {QStringLiteral("DXGCID"), QStringLiteral("GCXM")};
    case NodeLevel::UnitProject:
        return {QStringLiteral("DWGCID"), QStringLiteral("DWGC")};
    case NodeLevel::Division:
        return {QStringLiteral("FBID"), QStringLiteral("FB")};
    case NodeLevel::Project:
        break;
    }
    return {};
}

} // namespace

BoundSql ControlRowsInNode(const ReviewNode& node, const QString& alias, int firstParameter, bool hasDivision)
{
    if (node.level == NodeLevel::Project)
        return {QStringLiteral("1=1"), {}};
    const QString p = Placeholder(firstParameter);
    // A division on a table without FBID: the row's unit project must be the division's, looked up
    // in FB. Example: node (Division, 42), alias g, firstParameter 2 gives g.DWGCID=(SELECT DWGCID
    // FROM FB WHERE FBID=?2) bound to {42}.
    if (node.level == NodeLevel::Division && !hasDivision)
        return {alias + QStringLiteral(".DWGCID=(SELECT DWGCID FROM FB WHERE FBID=") + p + QLatin1Char(')'),
                {node.key}};
    return {alias + QLatin1Char('.') + ColumnsOf(node.level).column + QLatin1Char('=') + p, {node.key}};
}

BoundSql BidderRowsInNode(const ReviewNode& node, qint64 bidder, const QString& alias, int firstParameter,
                          bool hasDivision)
{
    if (node.level == NodeLevel::Project)
        return {QStringLiteral("1=1"), {}};
    const QString t = Placeholder(firstParameter);
    // Two placeholders are used: firstParameter for the bidder and the next one for the node key.
    // This matches the order of the returned values {bidder, node.key}.
    const QString key = Placeholder(firstParameter + 1);
    if (node.level == NodeLevel::Division && !hasDivision)
        return {alias + QStringLiteral(".DWGCID IN (SELECT DWGCID FROM DWGC WHERE TBRID=") + t +
                    QStringLiteral(" AND DYID=(SELECT DWGCID FROM FB WHERE FBID=") + key +
                    QStringLiteral("))"),
                {bidder, node.key}};
    // Example: node (UnitProject, 7), bidder 5, alias t, firstParameter 2 gives t.DWGCID IN
    // (SELECT DWGCID FROM DWGC WHERE TBRID=?2 AND DYID=?3) bound to {5, 7}.
    const LevelColumns level = ColumnsOf(node.level);
    return {alias + QLatin1Char('.') + level.column + QStringLiteral(" IN (SELECT ") + level.column +
                QStringLiteral(" FROM ") + level.structureTable + QStringLiteral(" WHERE TBRID=") + t +
                QStringLiteral(" AND DYID=") + key + QLatin1Char(')'),
            {bidder, node.key}};
}

} // namespace bidreview::review
