#include "matching/DuplicatePairing.h"

#include "store/Database.h"

using namespace Qt::Literals::StringLiterals;

namespace bidreview::matching {

namespace {

bool AnySharedPartner(store::Database& db, qint64 bidderId, const DuplicateRule& rule)
{
    // Looked for on the (TBRID, DYID) index first; only when partners are shared at all are the
    // rows themselves grouped by their match value.
    const QString shared = uR"(
        SELECT EXISTS (SELECT 1 FROM (SELECT DYID, lag(DYID) OVER (ORDER BY DYID) AS previous
                                      FROM %1 WHERE TBRID = ?1 AND DYID > 0)
                       WHERE DYID = previous))"_s.arg(rule.table);
    if (!db.scalar(shared, {bidderId}).toBool())
        return false;
    const QString grouped = uR"(
        SELECT EXISTS (SELECT 1 FROM %1 WHERE TBRID = ?1 AND DYID > 0
                       GROUP BY %2, DYID HAVING count(*) > 1))"_s.arg(rule.table, rule.matchColumn);
    return db.scalar(grouped, {bidderId}).toBool();
}

} // namespace

bool RepairDuplicateLinks(store::Database& db, qint64 controlId, qint64 bidderId, const DuplicateRule& rule)
{
    if (!AnySharedPartner(db, bidderId, rule))
        return false;
    // The groups of one match value are paired together, numbered by the partner's match value:
    // two groups of the same code (two bidder divisions on each of two control divisions) must
    // share out the control rows of that code rather than each hand out the first ones again.
    // Bidder rows and control rows are numbered per match value and side, and the k-th of each
    // side form a pair; sorting keeps this cheap however many duplicates there are.
    // %1 table, %2 key, %3 match column, %4 the partner's compared column, %5 pair column, %6 its value.
    const QString sql = uR"(
        WITH grp AS (SELECT %3 AS code, DYID FROM %1 WHERE TBRID = ?1 AND DYID > 0
                     GROUP BY %3, DYID HAVING count(*) > 1),
        b AS (SELECT r.%2 AS id, p.%3 AS code
              FROM grp JOIN %1 r ON r.TBRID = ?1 AND r.DYID = grp.DYID AND r.%3 = grp.code
              JOIN %1 p ON p.%2 = r.DYID AND p.TBRID = ?2),
        sides AS (SELECT id, code, 0 AS side, NULL AS value FROM b
                  UNION ALL
                  SELECT y.%2, y.%3, 1, y.%4 FROM %1 y WHERE y.TBRID = ?2 AND y.%3 IN (SELECT code FROM b)),
        ranked AS (SELECT id, code, side, value,
                          row_number() OVER (PARTITION BY code COLLATE NOCASE, side ORDER BY id) AS k
                   FROM sides),
        partner AS (SELECT max(iif(side = 0, id, NULL)) AS bidderRow, max(iif(side = 1, id, NULL)) AS id,
                           max(iif(side = 1, value, NULL)) AS value
                    FROM ranked GROUP BY code COLLATE NOCASE, k)
        UPDATE %1 SET DYID = ifnull(partner.id, 0), %5 = iif(partner.id IS NULL, %1.%5, %6)
        FROM partner WHERE partner.bidderRow IS NOT NULL AND %1.%2 = partner.bidderRow)"_s.arg(
        rule.table, rule.key, rule.matchColumn, rule.valueColumn, rule.pairColumn, rule.pairValue);
    db.execute(sql, {bidderId, controlId});
    return true;
}

} // namespace bidreview::matching
