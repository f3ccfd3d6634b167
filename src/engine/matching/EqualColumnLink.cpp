#include "matching/EqualColumnLink.h"

#include "store/Database.h"

using namespace Qt::Literals::StringLiterals;

namespace bidreview::matching {

namespace {

const QString kLookupTable = u"temp.matching_control_rows"_s;

QString matchName(qsizetype i)
{
    return u"m"_s % QString::number(i);
}

QString controlRowCondition(const EqualColumnLink& link)
{
    // Control measure rows outside any division have parent 0 and never take part.
    QStringList parts{u"y.TBRID = ?1"_s, u"y."_s % link.parentKey % u" > 0"_s};
    for (const QString& column : link.matchColumns)
        parts << u"y."_s % column % u" IS NOT NULL"_s;
    if (!link.controlCondition.isEmpty())
        parts << link.controlCondition;
    return parts.join(u" AND "_s);
}

} // namespace

ControlRowLookup::ControlRowLookup(store::Database& db, qint64 controlId, const EqualColumnLink& link)
    : m_db(db), m_link(link)
{
    QStringList columns{u"id INTEGER"_s, u"parent INTEGER"_s};
    QStringList indexColumns{u"parent"_s};
    QStringList copied{u"y."_s % link.key, u"y."_s % link.parentKey};
    for (qsizetype i = 0; i < link.matchColumns.size(); ++i) {
        columns << matchName(i) % u" TEXT COLLATE NOCASE"_s;
        indexColumns << matchName(i);
        copied << u"y."_s % link.matchColumns.at(i);
    }
    indexColumns << u"id"_s;
    m_db.executeScript(u"DROP TABLE IF EXISTS "_s % kLookupTable);
    m_db.executeScript(u"CREATE TEMP TABLE matching_control_rows ("_s % columns.join(u", "_s) % u")"_s);
    m_db.execute(u"INSERT INTO "_s % kLookupTable % u" SELECT "_s % copied.join(u", "_s) % u" FROM "_s % link.table
                     % u" y WHERE "_s % controlRowCondition(link),
                 {controlId});
    m_db.executeScript(u"CREATE INDEX temp.matching_control_rows_key ON matching_control_rows ("_s
                       % indexColumns.join(u", "_s) % u")"_s);
}

ControlRowLookup::~ControlRowLookup()
{
    try {
        m_db.executeScript(u"DROP TABLE IF EXISTS "_s % kLookupTable);
    } catch (...) {
        // The operation's rollback removes the table; nothing else depends on it.
    }
}

QString ControlRowLookup::partnerOf(const QString& parentCounterpart) const
{
    QStringList conditions{u"c.parent = "_s % parentCounterpart};
    for (qsizetype i = 0; i < m_link.matchColumns.size(); ++i)
        conditions << u"c."_s % matchName(i) % u" = t."_s % m_link.matchColumns.at(i);
    return u"(SELECT c.id FROM "_s % kLookupTable % u" c WHERE "_s % conditions.join(u" AND "_s)
           % u" ORDER BY c.id LIMIT 1)"_s;
}

void LinkByEqualColumns(store::Database& db, qint64 controlId, qint64 bidderId, const EqualColumnLink& link)
{
    const ControlRowLookup lookup(db, controlId, link);
    const QString& t = link.table;
    const QString condition = link.bidderCondition.isEmpty() ? QString() : u" AND "_s % link.bidderCondition;
    // Found partners are gathered in key order first, so the rows are then rewritten in the
    // order they lie in the file rather than jumping about the table.
    db.execute(u"WITH found AS MATERIALIZED (SELECT t."_s % link.key % u" AS id, "_s % lookup.partnerOf(u"p.DYID"_s)
                   % u" AS partner FROM "_s % t % u" t JOIN "_s % link.parentTable % u" p ON p."_s % link.parentKey
                   % u" = t."_s % link.parentKey % u" WHERE t.TBRID = ?1 AND p.DYID > 0"_s % condition % u" ORDER BY t."_s
                   % link.key % u") UPDATE "_s % t
                   % u" SET DYID = found.partner FROM found "
                     "WHERE found.partner IS NOT NULL AND "_s
                   % t % u"."_s % link.key % u" = found.id AND "_s % t % u".DYID IS NOT found.partner"_s,
               {bidderId});
}

} // namespace bidreview::matching
