#include "matching/FeeMatching.h"

#include "matching/DuplicatePairing.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

#include <QString>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::matching {

namespace {

// Fee names as different tools write them: "工程排污费" / "工程排污费用", with or without the
// prefix "危险作业" in front of "意外伤害保险".
const QString kFeeNamesAgree = uR"((y.XMMC = t.XMMC
         OR t.XMMC = y.XMMC || '用' OR y.XMMC = t.XMMC || '用'
         OR y.XMMC = '危险作业' || t.XMMC OR t.XMMC = '危险作业' || y.XMMC
         OR ('危险作业' || t.XMMC) = (y.XMMC || '用') COLLATE NOCASE
         OR (t.XMMC || '用') = ('危险作业' || y.XMMC) COLLATE NOCASE))"_s;

// Links the bidder's rows of a unit-project table to the first agreeing control row under the
// linked unit project, and marks whether the compared value differs from the partner's.
void LinkInUnitProjects(store::Database& db, qint64 controlId, qint64 bidderId, const QString& table,
                        const QString& key, const QString& namesAgree, const QString& valueColumn)
{
    // %1 table, %2 key, %3 name condition, %4 compared column.
    const QString sql = uR"(
        UPDATE %1 SET DYID = m.partner, isLowBZ = (%1.%4 IS NOT p.%4)
        FROM (SELECT t.%2 AS id, min(y.%2) AS partner
              FROM %1 t JOIN DWGC w ON w.DWGCID = t.DWGCID
              JOIN %1 y ON y.DWGCID = w.DYID AND %3
              WHERE t.TBRID = ?1 AND w.DYID > 0 AND y.TBRID = ?2
              GROUP BY t.%2) AS m
        JOIN %1 p ON p.%2 = m.partner
        WHERE %1.%2 = m.id)"_s.arg(table, key, namesAgree, valueColumn);
    db.execute(sql, {bidderId, controlId});
}

const DuplicateRule kFeeDuplicates{u"GF"_s, u"GFID"_s,    u"XMMC"_s,
                                   u"FL"_s, u"isLowBZ"_s, u"(GF.FL IS NOT partner.value)"_s};
const DuplicateRule kOtherItemDuplicates{u"QTXM"_s, u"QTID"_s,    u"XMMC"_s,
                                         u"JE"_s,   u"isLowBZ"_s, u"(QTXM.JE IS NOT partner.value)"_s};

} // namespace

void MatchFees(store::Database& db, qint64 controlId, qint64 bidderId)
{
    store::UnitOfWork transaction(db);
    LinkInUnitProjects(db, controlId, bidderId, u"GF"_s, u"GFID"_s, kFeeNamesAgree, u"FL"_s);
    RepairDuplicateLinks(db, controlId, bidderId, kFeeDuplicates);
    transaction.commit();
}

void MatchOtherItems(store::Database& db, qint64 controlId, qint64 bidderId)
{
    store::UnitOfWork transaction(db);
    LinkInUnitProjects(db, controlId, bidderId, u"QTXM"_s, u"QTID"_s, u"y.XMMC = t.XMMC"_s, u"JE"_s);
    RepairDuplicateLinks(db, controlId, bidderId, kOtherItemDuplicates);
    transaction.commit();
}

} // namespace bidreview::matching
