/*
 * Manual matching of measure items and re-linking of bill items. FindMeasureCandidates picks the
 * scope a control measure item's partners come from: the bidder division linked to its division,
 * or for rows outside divisions the linked unit project. CandidateCondition and ScopeKey turn that
 * scope into a condition with its ?2 value, shared by the candidate list, the current-partner
 * query and LinkMeasure. RelinkBillItem exchanges the partners of two bidder bill items.
 * FilterRelinkList narrows a re-link list statement by a LIKE on the bidder's code or name.
 */
#include "matching/ManualMatching.h"

#include "store/Database.h"
#include "store/DecisionRecord.h"
#include "store/UnitOfWork.h"

#include <QRegularExpression>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::matching {

namespace {

// Table names go into statement text, so only the two measure tables are accepted.
QString MeasureTable(const QString& table)
{
    // Compared case-insensitively but returned in canonical spelling, so only these two literals
    // ever enter statement text.
    if (table.compare(u"FLCS"_s, Qt::CaseInsensitive) == 0)
        return u"FLCS"_s;
    if (table.compare(u"DECS"_s, Qt::CaseInsensitive) == 0)
        return u"DECS"_s;
    throw std::invalid_argument("not a measure table");
}

// The condition selecting the candidates, with ?1 = bidder and ?2 = the division or unit project.
QString CandidateCondition(const MeasureCandidates& scope)
{
    // A division takes precedence. Otherwise rows with FBID NULL or 0 in the unit project qualify.
    if (scope.division > 0)
        return u"TBRID = ?1 AND FBID = ?2"_s;
    return u"TBRID = ?1 AND ifnull(FBID, 0) = 0 AND DWGCID = ?2"_s;
}

// The ?2 value matching CandidateCondition for the same scope.
qint64 ScopeKey(const MeasureCandidates& scope)
{
    return scope.division > 0 ? scope.division : scope.unitProject;
}

// The chosen row must belong to the bidder and lie inside the scope; any other CSID is refused.
bool IsCandidate(store::Database& db, const QString& table, const MeasureCandidates& scope, qint64 bidderId,
                 qint64 csid)
{
    const QString sql =
        u"SELECT count(*) FROM %1 WHERE %2 AND CSID = ?3"_s.arg(table, CandidateCondition(scope));
    return db.scalar(sql, {bidderId, ScopeKey(scope), csid}).toLongLong() > 0;
}

bool ControlItemExists(store::Database& db, const QString& table, qint64 controlItem)
{
    return db.scalar(u"SELECT count(*) FROM %1 WHERE CSID = ?1"_s.arg(table), {controlItem}).toLongLong() > 0;
}

// Unlinks the candidates linked to the control item, resetting the given flags, and links the
// chosen row with the given assignments (?1 = control item, ?2 = chosen row).
bool LinkMeasure(store::Database& db, const QString& table, qint64 bidderId, qint64 controlDivision,
                 qint64 controlItem, qint64 chosenCsid, const QString& unlinkedFlags,
                 const QString& chosenFlags)
{
    // The checks and both updates run inside this unit of work; every early return leaves without
    // committing.
    store::UnitOfWork transaction(db);
    const MeasureCandidates scope = FindMeasureCandidates(db, table, bidderId, controlDivision, controlItem);
    if (scope.isEmpty() || !IsCandidate(db, table, scope, bidderId, chosenCsid) ||
        !ControlItemExists(db, table, controlItem))
        return false;
    // The unlink runs before the link. A chosen row already linked to the item is therefore first
    // reset and then linked again with fresh flags. With A linked to item 7 and B chosen, A gets
    // DYID 0 and B gets DYID 7.
    db.execute(u"UPDATE %1 SET DYID = 0, %2 WHERE %3 AND DYID = ?3"_s.arg(table, unlinkedFlags,
                                                                          CandidateCondition(scope)),
               {bidderId, ScopeKey(scope), controlItem});
    // ?1 is also the control item read by the subqueries in chosenFlags.
    db.execute(u"UPDATE %1 SET DYID = ?1, %2 WHERE CSID = ?2"_s.arg(table, chosenFlags),
               {controlItem, chosenCsid});
    store::RecordDecision(db, {.action = u"手工匹配"_s,
                               .bidder = bidderId,
                               .objectTable = table,
                               .objectKey = QString::number(chosenCsid),
                               .after = u"DYID=%1"_s.arg(controlItem)});
    transaction.commit();
    return true;
}

} // namespace

// 0 when no control division is given or none of the bidder's divisions links to it; the lowest
// FBID wins when several do.
qint64 LinkedDivision(store::Database& db, qint64 bidderId, qint64 controlDivision)
{
    if (controlDivision <= 0)
        return 0;
    return db
        .scalar(u"SELECT FBID FROM FB WHERE TBRID = ?1 AND DYID = ?2 ORDER BY FBID LIMIT 1"_s,
                {bidderId, controlDivision})
        .toLongLong();
}

MeasureCandidates FindMeasureCandidates(store::Database& db, const QString& table, qint64 bidderId,
                                        qint64 controlDivision, qint64 controlItem)
{
    const QString name = MeasureTable(table);
    MeasureCandidates scope;
    // A given control division decides alone; the unit project is not looked up.
    if (controlDivision > 0) {
        scope.division = LinkedDivision(db, bidderId, controlDivision);
        return scope;
    }
    // Rows outside any division only ever meet their counterparts in the linked unit project.
    const qint64 controlUnit =
        db.scalar(u"SELECT DWGCID FROM %1 WHERE CSID = ?1"_s.arg(name), {controlItem}).toLongLong();
    if (controlUnit > 0) {
        scope.unitProject = db.scalar(u"SELECT DWGCID FROM DWGC WHERE TBRID = ?1 AND DYID = ?2 "
                                      "ORDER BY DWGCID LIMIT 1"_s,
                                      {bidderId, controlUnit})
                                .toLongLong();
    }
    return scope;
}

store::RowSet MeasureCandidateRows(store::Database& db, const QString& table, qint64 bidderId,
                                   qint64 controlDivision, qint64 controlItem)
{
    const QString name = MeasureTable(table);
    const MeasureCandidates scope = FindMeasureCandidates(db, name, bidderId, controlDivision, controlItem);
    if (scope.isEmpty())
        return db.query(u"SELECT * FROM %1 WHERE 0"_s.arg(name));
    return db.query(u"SELECT * FROM %1 WHERE %2 ORDER BY CSID"_s.arg(name, CandidateCondition(scope)),
                    {bidderId, ScopeKey(scope)});
}

qint64 CurrentMeasurePartner(store::Database& db, const QString& table, qint64 bidderId,
                             qint64 controlDivision, qint64 controlItem)
{
    const QString name = MeasureTable(table);
    const MeasureCandidates scope = FindMeasureCandidates(db, name, bidderId, controlDivision, controlItem);
    // 0 stands for "no partner".
    if (scope.isEmpty() || controlItem <= 0)
        return 0;
    // The lowest CSID when several candidates link to the same control item.
    return db
        .scalar(u"SELECT min(CSID) FROM %1 WHERE %2 AND DYID = ?3"_s.arg(name, CandidateCondition(scope)),
                {bidderId, ScopeKey(scope), controlItem})
        .toLongLong();
}

// A bidder rate of 2.5 against a control rate of 3 gives isLowBZ 1. The coalesce makes it 0 when
// either rate is NULL.
bool MatchRateMeasure(store::Database& db, qint64 bidderId, qint64 controlDivision, qint64 controlItem,
                      qint64 chosenCsid)
{
    // isLowBZ is decided afresh: a mark left from the row's former partner would describe that one.
    return LinkMeasure(db, u"FLCS"_s, bidderId, controlDivision, controlItem, chosenCsid, u"isLowBZ = 0"_s,
                       u"isLowBZ = coalesce(FL < (SELECT y.FL FROM FLCS y WHERE y.CSID = ?1), 0)"_s);
}

// A control total of 200.0 and a bidder total of 150.0 give BFB (200 − 150) / 200 × 100 = 25. A
// total at or above the control's, or of 0, gives 0.
bool MatchQuantityMeasure(store::Database& db, qint64 bidderId, qint64 controlDivision, qint64 controlItem,
                          qint64 chosenCsid)
{
    // The chosen row's BFB and marks belong to its new pairing; values left from a former partner
    // would be counted against this item. An amount of 0 is not a drop.
    const QString below = u"coalesce((SELECT iif(DECS.HJ < y.HJ AND DECS.HJ <> 0, "
                          "(y.HJ - DECS.HJ) / iif(y.HJ = 0, 1, y.HJ) * 100, 0) "
                          "FROM DECS y WHERE y.CSID = ?1), 0)"_s;
    return LinkMeasure(db, u"DECS"_s, bidderId, controlDivision, controlItem, chosenCsid,
                       u"PCJE = 0, isBHLBJ = 0"_s, u"PCJE = 0, isBHLBJ = 0, BFB = "_s + below);
}

RelinkMode RelinkModeForScreen(int screenCode)
{
    // Only screen code 15 selects UnreasonablePrices; every other code selects MainItems.
    return screenCode == 15 ? RelinkMode::UnreasonablePrices : RelinkMode::MainItems;
}

bool RelinkBillItem(store::Database& db, RelinkMode mode, const RelinkSide& current, const RelinkSide& chosen)
{
    // Nothing is done when an id is missing or both sides name the same bidder item.
    if (current.bidderItem.isNull() || chosen.bidderItem.isNull() || chosen.controlItem.isNull())
        return false;
    if (current.bidderItem.toLongLong() == chosen.bidderItem.toLongLong())
        return false;

    store::UnitOfWork transaction(db);
    // ifnull lets an unlinked current item hand DYID 0 to the chosen item.
    store::RowSet former =
        db.query(u"SELECT ifnull(DYID, 0) AS DYID FROM FBFX WHERE QDID = ?1"_s, {current.bidderItem});
    if (former.atEnd())
        return false; // the current item is gone: there is nothing to exchange with
    const QVariant formerControl = former.value(u"DYID"_s);

    // ?1 new partner, ?2 its unit price, ?3 its quantity, ?4 the bidder item.
    const QString marks =
        mode == RelinkMode::UnreasonablePrices ? u"PCJE = 0, isBHLBJ = 0"_s : u"PCJE = ZHDJ - ?2"_s;
    const QString sql = u"UPDATE FBFX SET DYID = ?1, "
                        "BFB = iif(ifnull(?2, 0) = 0 OR ZHDJ > ?2, 0, (?2 - ZHDJ) / ?2 * 100), "
                        "isXGSL = (GCSL IS NOT ?3), %1 WHERE QDID = ?4"_s.arg(marks);
    // A failing statement throws, and the unit of work takes the half-made exchange back.
    const bool currentMoved = db.execute(sql, {chosen.controlItem, chosen.controlPrice,
                                               chosen.controlQuantity, current.bidderItem}) > 0;
    // The chosen item takes the current side's price and quantity, so these must describe
    // formerControl.
    const bool chosenMoved = db.execute(sql, {formerControl, current.controlPrice, current.controlQuantity,
                                              chosen.bidderItem}) > 0;
    // The bidder is read from the current item. before and after list both items' partners in
    // objectKey order.
    store::RecordDecision(
        db,
        {.action = u"交换清单对应"_s,
         .stage = QString::number(mode == RelinkMode::UnreasonablePrices ? 15 : 10),
         .bidder = db.scalar(u"SELECT TBRID FROM FBFX WHERE QDID = ?1"_s, {current.bidderItem}).toLongLong(),
         .objectTable = u"FBFX"_s,
         .objectKey = current.bidderItem.toString() + u',' + chosen.bidderItem.toString(),
         .before = u"DYID=%1,%2"_s.arg(formerControl.toString(), chosen.controlItem.toString()),
         .after = u"DYID=%1,%2"_s.arg(chosen.controlItem.toString(), formerControl.toString())});
    transaction.commit();
    // The exchange is committed even when a row was not updated; the result then reports false.
    return currentMoved && chosenMoved;
}

FilteredStatement FilterRelinkList(const QString& sql, const store::SqlParams& params,
                                   const QString& bidderColumn, const QString& text)
{
    if (bidderColumn != u"B.XMBM"_s && bidderColumn != u"B.XMMC"_s)
        throw std::invalid_argument("the re-link list filters on the bidder's code or name only");
    const QString words = text.trimmed();
    if (words.isEmpty())
        return {sql, params};
    // The placeholder continues the numbering, so with two parameters the text is bound as ?3.
    const QString condition = u" and %1 LIKE ?%2"_s.arg(bidderColumn).arg(params.size() + 1);
    static const QRegularExpression ordering(u"\\border\\s+by\\b"_s,
                                             QRegularExpression::CaseInsensitiveOption);
    qsizetype at = -1;
    // The last "order by" is kept, so one inside an earlier subquery does not receive the
    // condition.
    for (auto it = ordering.globalMatch(sql); it.hasNext();)
        at = it.next().capturedStart();
    FilteredStatement filtered{sql, params};
    if (at < 0)
        filtered.sql += condition;
    else
        filtered.sql.insert(at, condition.mid(1) + u' ');
    filtered.params.append(QString(u"%"_s + words + u"%"_s));
    return filtered;
}

} // namespace bidreview::matching
