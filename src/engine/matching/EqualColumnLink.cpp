/*
 * Links bidder rows to control rows whose match columns agree, under the control counterpart of
 * each row's parent. ControlRowLookup's constructor copies the qualifying control rows into a
 * temporary table with columns id, parent and m0…mN, indexed on them. partnerOf then returns SQL
 * text for a correlated subquery into that table. LinkByEqualColumns builds the lookup, splices
 * that subquery into one UPDATE and runs it while the lookup is still alive. The table is dropped
 * when the lookup is destroyed.
 */
#include "matching/EqualColumnLink.h"

#include "store/Database.h"

using namespace Qt::Literals::StringLiterals;

namespace bidreview::matching {

namespace {

const QString kLookupTable = u"temp.matching_control_rows"_s;

// Temporary-table name of the i-th match column; the second match column becomes m1.
QString MatchName(qsizetype i)
{
    return u"m"_s + QString::number(i);
}

// Bound with ?1 = control price. For matchColumns {XMBM} and no extra condition, on FBFX keyed by
// FBID this gives "y.TBRID = ?1 AND y.FBID > 0 AND y.XMBM IS NOT NULL".
QString ControlRowCondition(const EqualColumnLink& link)
{
    // Control measure rows outside any division have parent 0 and never take part.
    QStringList parts{u"y.TBRID = ?1"_s, u"y.%1 > 0"_s.arg(link.parentKey)};
    for (const QString& column : link.matchColumns)
        parts << u"y.%1 IS NOT NULL"_s.arg(column);
    if (!link.controlCondition.isEmpty())
        parts << link.controlCondition;
    return parts.join(u" AND "_s);
}

} // namespace

ControlRowLookup::ControlRowLookup(store::Database& db, qint64 controlId, const EqualColumnLink& link)
    : m_db(db), m_link(link)
{
    // columns and copied must stay in the same order, because the INSERT below names no target
    // columns.
    QStringList columns{u"id INTEGER"_s, u"parent INTEGER"_s};
    QStringList indexColumns{u"parent"_s};
    QStringList copied{u"y."_s + link.key, u"y."_s + link.parentKey};
    for (qsizetype i = 0; i < link.matchColumns.size(); ++i) {
        // The NOCASE collation sits on the left operand of "c.m0 = t.XMBM", so partners are found
        // case-insensitively.
        columns << MatchName(i) + u" TEXT COLLATE NOCASE"_s;
        indexColumns << MatchName(i);
        copied << u"y."_s + link.matchColumns.at(i);
    }
    // The key comes last, so after the equalities on parent and match columns the index also
    // serves ORDER BY c.id LIMIT 1.
    indexColumns << u"id"_s;
    // A table of this name already present would make the CREATE fail.
    m_db.executeScript(u"DROP TABLE IF EXISTS "_s + kLookupTable);
    m_db.executeScript(u"CREATE TEMP TABLE matching_control_rows (%1)"_s.arg(columns.join(u", "_s)));
    m_db.execute(u"INSERT INTO %1 SELECT %2 FROM %3 y WHERE %4"_s.arg(kLookupTable, copied.join(u", "_s),
                                                                      link.table, ControlRowCondition(link)),
                 {controlId});
    m_db.executeScript(u"CREATE INDEX temp.matching_control_rows_key ON matching_control_rows (%1)"_s.arg(
        indexColumns.join(u", "_s)));
}

// Errors are swallowed because a throwing destructor would end the program during stack unwinding.
ControlRowLookup::~ControlRowLookup()
{
    try {
        m_db.executeScript(u"DROP TABLE IF EXISTS "_s + kLookupTable);
    } catch (...) {
        // The operation's rollback removes the table; nothing else depends on it.
    }
}

// Returns statement text, not a value. The outer statement must alias the bidder row as t. For one
// match column and "p.DYID" the text reads "(SELECT c.id FROM temp.matching_control_rows c WHERE
// c.parent = p.DYID AND c.m0 = t.XMBM ORDER BY c.id LIMIT 1)".
QString ControlRowLookup::partnerOf(const QString& parentCounterpart) const
{
    QStringList conditions{u"c.parent = "_s + parentCounterpart};
    for (qsizetype i = 0; i < m_link.matchColumns.size(); ++i)
        conditions << u"c.%1 = t.%2"_s.arg(MatchName(i), m_link.matchColumns.at(i));
    return u"(SELECT c.id FROM %1 c WHERE %2 ORDER BY c.id LIMIT 1)"_s.arg(kLookupTable,
                                                                           conditions.join(u" AND "_s));
}

void LinkByEqualColumns(store::Database& db, qint64 controlId, qint64 bidderId, const EqualColumnLink& link)
{
    const ControlRowLookup lookup(db, controlId, link);
    // Prefixed with " AND " because it follows "p.DYID > 0" directly.
    const QString condition = link.bidderCondition.isEmpty() ? QString() : u" AND "_s + link.bidderCondition;
    // Found partners are gathered in key order first, so the rows are then rewritten in the
    // order they lie in the table rather than jumping about it.
    // %1 table, %2 key, %3 parent table, %4 parent key, %5 partner lookup, %6 further condition.
    const QString sql = uR"(
        WITH found AS MATERIALIZED (
            SELECT t.%2 AS id, %5 AS partner
            FROM %1 t JOIN %3 p ON p.%4 = t.%4
            WHERE t.TBRID = ?1 AND p.DYID > 0%6 ORDER BY t.%2)
        UPDATE %1 SET DYID = found.partner FROM found
        WHERE found.partner IS NOT NULL AND %1.%2 = found.id AND %1.DYID IS NOT found.partner)"_s.arg(
        link.table, link.key, link.parentTable, link.parentKey, lookup.partnerOf(u"p.DYID"_s), condition);
    // Only ?1 (bidder) is bound here; the control price was used when the lookup was filled. Rows
    // already pointing at their partner are skipped, so they are not rewritten.
    db.execute(sql, {bidderId});
}

} // namespace bidreview::matching
