#include "matching/DuplicatePairing.h"

#include "store/Database.h"

using namespace Qt::Literals::StringLiterals;

namespace bidreview::matching {

bool RepairDuplicateLinks(store::Database& db, qint64 controlId, qint64 bidderId, const DuplicateRule& rule)
{
    // Shared partners are looked for on the (TBRID, DYID) index first; only when there are some
    // are the rows themselves grouped by their match value.
    const bool sharedPartners =
        db.scalar(u"SELECT EXISTS (SELECT 1 FROM (SELECT DYID, lag(DYID) OVER (ORDER BY DYID) AS previous FROM "_s
                      % rule.table % u" WHERE TBRID = ?1 AND DYID > 0) WHERE DYID = previous)"_s,
                  {bidderId})
            .toBool();
    if (!sharedPartners)
        return false;
    const bool any = db.scalar(u"SELECT EXISTS (SELECT 1 FROM "_s % rule.table % u" WHERE TBRID = ?1 AND DYID > 0 "
                                   "GROUP BY "_s % rule.matchColumn % u", DYID HAVING count(*) > 1)"_s,
                               {bidderId})
                         .toBool();
    if (!any)
        return false;
    // The groups of one match value are paired together, numbered by the partner's match value:
    // two groups of the same code (two bidder divisions on each of two control divisions) must
    // share out the control rows of that code rather than each hand out the first ones again.
    // Bidder rows and control rows are numbered per match value and side, and the k-th of each
    // side form a pair; sorting keeps this cheap however many duplicates there are.
    const QString& t = rule.table;
    const QString& key = rule.key;
    const QString& match = rule.matchColumn;
    const QString sql =
        u"WITH grp AS (SELECT "_s % match % u" AS code, DYID FROM "_s % t
        % u" WHERE TBRID = ?1 AND DYID > 0 GROUP BY "_s % match % u", DYID HAVING count(*) > 1), "
          "b AS (SELECT r."_s % key % u" AS id, p."_s % match % u" AS code "
          "      FROM grp JOIN "_s % t % u" r ON r.TBRID = ?1 AND r.DYID = grp.DYID AND r."_s % match
        % u" = grp.code "
          "      JOIN "_s % t % u" p ON p."_s % key % u" = r.DYID AND p.TBRID = ?2), "
          "sides AS (SELECT id, code, 0 AS side, NULL AS value FROM b "
          "      UNION ALL SELECT y."_s % key % u", y."_s % match % u", 1, y."_s % rule.valueColumn % u" FROM "_s % t
        % u" y WHERE y.TBRID = ?2 AND y."_s % match % u" IN (SELECT code FROM b)), "
          "ranked AS (SELECT id, code, side, value, "
          "      row_number() OVER (PARTITION BY code COLLATE NOCASE, side ORDER BY id) AS k FROM sides), "
          "partner AS (SELECT max(iif(side = 0, id, NULL)) AS bidderRow, max(iif(side = 1, id, NULL)) AS id, "
          "      max(iif(side = 1, value, NULL)) AS value FROM ranked GROUP BY code COLLATE NOCASE, k) "
          "UPDATE "_s % t % u" SET DYID = ifnull(partner.id, 0), "_s % rule.pairColumn
        % u" = iif(partner.id IS NULL, "_s % t % u"."_s % rule.pairColumn % u", "_s % rule.pairValue % u") "
          "FROM partner WHERE partner.bidderRow IS NOT NULL AND "_s % t % u"."_s % key % u" = partner.bidderRow"_s;
    db.execute(sql, {bidderId, controlId});
    return true;
}

} // namespace bidreview::matching
