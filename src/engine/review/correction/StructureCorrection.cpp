/*
 * Rolls one bidder's corrected amounts up above the unit projects. CorrectStructure first sets
 * each single project from its unit projects' corrected totals plus their equipment fee. It then
 * rewrites each unit project's total, adding equipment only for long-code price lists, and copies
 * that total into the single project's summary row. Finally it sums the single projects into each
 * project. The single projects read unit totals before equipment is added to them, so this order
 * keeps equipment from being counted twice.
 */
#include "review/correction/StructureCorrection.h"

#include "core/NumberText.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::review {

namespace {

using namespace Qt::StringLiterals;

// The equipment fee of a price-list row.
const QString kEquipmentFee = u"round(SL*round(DJ,2),2)"_s;

double Sum(store::Database& db, const QString& sql, const store::SqlParams& params)
{
    return db.scalar(sql, params).toDouble();
}

// The equipment fee always enters the single project's total, whatever the unit projects do with it.
void CorrectSingleProjects(store::Database& db, qint64 bidder, int n)
{
    store::RowSet singles = db.query(u"SELECT DXGCID FROM GCXM WHERE TBRID=?1 ORDER BY DXGCID"_s, {bidder});
    for (; !singles.atEnd(); singles.next()) {
        // Both sums share these params: ?1 is the single project and ?2 is the decimals.
        const store::SqlParams params{singles.value(0), n};
        // Each unit total is rounded to n inside the sum, and the sum is rounded again below.
        const double units = Sum(db, u"SELECT total(round(XZJE,?2)) FROM DWGC WHERE DXGCID=?1"_s, params);
        // Each equipment row under the single project's unit projects is rounded to n before
        // summing.
        const double equipment = Sum(
            db,
            u"SELECT total(round("_s + kEquipmentFee +
                u",?2)) FROM YSJG WHERE CLBZ='E' AND DWGCID IN (SELECT DWGCID FROM DWGC WHERE DXGCID=?1)"_s,
            params);
        // For example, with n=0, units 1000.4 and 2000.4 round to 1000 and 2000, giving 3000.
        // Equipment of 149.6 rounds to 150, so the total is 3150.
        const double total = core::RoundDecimals(units, n) + core::RoundDecimals(equipment, n);
        db.execute(u"UPDATE GCXM SET XZJE=?1 WHERE DXGCID=?2"_s,
                   {core::CutToFifteenDigits(total), singles.value(0)});
    }
}

// Price lists exported by one pricing program (晨曦) leave the equipment out of the unit project's total;
// they are told apart by their long material codes.
bool HasLongCodes(store::Database& db, qint64 bidder, const QVariant& unit)
{
    return db
        .scalar(u"SELECT EXISTS(SELECT 1 FROM YSJG WHERE DWGCID=?1 AND TBRID=?2 AND len(BH)>=15)"_s,
                {unit, bidder})
        .toBool();
}

void AddEquipmentToUnitProjects(store::Database& db, qint64 bidder, int n, bool checkEquipmentFee)
{
    store::RowSet units =
        db.query(u"SELECT DWGCID, DXGCID, XH, XZJE FROM DWGC WHERE TBRID=?1 ORDER BY DWGCID"_s, {bidder});
    for (; !units.atEnd(); units.next()) {
        const QVariant unit = units.value(0);
        double total = core::RoundDecimals(units.value(3).toDouble(), n);
        // Without the switch or a long code, the unit total is just its XZJE rounded to n.
        if (checkEquipmentFee && HasLongCodes(db, bidder, unit)) {
            const double equipment =
                Sum(db, u"SELECT total("_s + kEquipmentFee + u") FROM YSJG WHERE CLBZ='E' AND DWGCID=?1"_s,
                    {unit});
            total += core::RoundDecimals(equipment, n);
        }
        const double bound = core::CutToFifteenDigits(total);
        db.execute(u"UPDATE DWGC SET XZJE=?1 WHERE DWGCID=?2"_s, {bound, unit});
        // The single project's summary row with the same XH as the unit project receives the same
        // bound value.
        db.execute(u"UPDATE DXGCF SET XZJE=?1 WHERE DXGCID=?2 AND TBRID=?3 AND XH=?4"_s,
                   {bound, units.value(1), bidder, units.value(2)});
    }
}

void CorrectProjects(store::Database& db, qint64 bidder, int n)
{
    store::RowSet projects = db.query(u"SELECT XMID FROM GCMS WHERE TBRID=?1 ORDER BY XMID"_s, {bidder});
    for (; !projects.atEnd(); projects.next()) {
        // This reads the GCXM amounts that CorrectSingleProjects wrote, so it must run after that
        // function.
        const double singles = Sum(db, u"SELECT total(XZJE) FROM GCXM WHERE XMID=?1"_s, {projects.value(0)});
        db.execute(u"UPDATE GCMS SET XZJE=?1 WHERE XMID=?2"_s,
                   {core::RoundDecimals(singles, n), projects.value(0)});
    }
}

} // namespace

void CorrectStructure(store::Database& db, qint64 bidder, int decimals, bool checkEquipmentFee)
{
    CorrectSingleProjects(db, bidder, decimals);
    AddEquipmentToUnitProjects(db, bidder, decimals, checkEquipmentFee);
    CorrectProjects(db, bidder, decimals);
}

} // namespace bidreview::review
