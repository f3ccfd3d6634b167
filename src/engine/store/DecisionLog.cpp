/*
 * Reads the decision record from PSJL. ReadDecisions builds one query whose conditions are all
 * bound from a DecisionFilter, steps through the rows, and turns each one into a DecisionEntry
 * with EntryOf.
 */
#include "store/DecisionLog.h"

#include "store/Database.h"
#include "store/Statement.h"

#include <QVariant>

namespace bidreview::store {

namespace {

DecisionEntry EntryOf(const Statement& row)
{
    int column = 0;
    // column advances with every read, so the assignments below must stay in the SELECT's column
    // order; only XH and TBRID are read as numbers.
    const auto text = [&] { return row.value(column++).toString(); };
    DecisionEntry entry;
    entry.number = row.value(column++).toLongLong();
    entry.utcTime = text();
    entry.localTime = text();
    entry.user = text();
    entry.action = text();
    entry.stage = text();
    entry.bidder = row.value(column++).toLongLong();
    entry.bidderName = text();
    entry.objectTable = text();
    entry.objectKey = text();
    entry.before = text();
    entry.after = text();
    entry.reason = text();
    entry.previousHash = text();
    entry.hash = text();
    return entry;
}

// Every condition is bound; an empty one lets every row through.
QString FilteredSelect(bool newestFirst)
{
    // ?5 is a yyyy-MM-dd date compared as text with the first ten characters of SJBD, so it lets
    // through every row from that day on. ?6 is afterNumber, and its default of 0 passes every
    // positive XH.
    return QStringLiteral(
               "SELECT XH, SJUTC, SJBD, YH, DZ, JD, TBRID, TBRMC, DXB, DXJ, QZ, HZ, LY, QHASH, HASH "
               "FROM PSJL WHERE (?1=0 OR TBRID=?1) AND (ifnull(?2,'')='' OR JD=?2) AND (ifnull(?3,'')='' OR "
               "YH=?3) "
               "AND (ifnull(?4,'')='' OR DZ=?4) AND (ifnull(?5,'')='' OR substr(SJBD,1,10)>=?5) AND XH>?6 "
               "ORDER BY XH") +
           (newestFirst ? QStringLiteral(" DESC") : QString());
}

} // namespace

QList<DecisionEntry> ReadDecisions(Database& db, const DecisionFilter& filter)
{
    Statement rows(db, FilteredSelect(filter.newestFirst));
    // The values are bound to ?1 to ?6 in this order; an invalid since date binds an empty string,
    // which the ifnull test treats as no condition.
    rows.bindAll({filter.bidder, filter.stage, filter.user, filter.action,
                  filter.since.isValid() ? filter.since.toString(Qt::ISODate) : QString(),
                  filter.afterNumber});
    QList<DecisionEntry> entries;
    while (rows.next())
        entries.append(EntryOf(rows));
    return entries;
}

} // namespace bidreview::store
