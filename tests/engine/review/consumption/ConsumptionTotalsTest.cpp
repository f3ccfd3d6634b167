/*
 * Checks ComputeMaterialConsumptionTotals, MaterialConsumptionQuery and CountConsumptionFindings.
 * SetUp writes YSJG resource rows for the control price and the clean bidder. The totals step then
 * writes into each control row the control quantity (YSHL), the bidder quantity (TBRHL) and a
 * bidder link (DYID), folding repeat rows into the non-repeat row with the same key in the same
 * unit project. The list query then reads these columns back, and the findings test works only on
 * in-memory lists.
 */
#include "review/ReviewFixture.h"
#include "review/consumption/ConsumptionFindings.h"
#include "review/consumption/ConsumptionLists.h"
#include "review/consumption/MaterialConsumptionTotals.h"
#include "store/RowSet.h"
#include "store/RowWriter.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace Qt::StringLiterals;

namespace {

// One YSJG row. key is written to both BH and BZ, and link becomes DYID, the control row a bidder
// row belongs to.
struct Resource
{
    qint64 unit = 0;
    QString key; // BZ
    double quantity = 0;
    bool repeat = false;
    qint64 link = 0;
};

// Returns the key of the inserted row, which tests compare with CLID and DYID values.
qint64 Add(store::Database& db, qint64 owner, const Resource& r)
{
    return store::RowWriter(db, u"YSJG"_s)
        .set(u"TBRID"_s, owner)
        .set(u"DWGCID"_s, r.unit)
        .set(u"BH"_s, r.key)
        .set(u"BZ"_s, r.key)
        .set(u"SL"_s, r.quantity)
        .set(u"isRepeat"_s, r.repeat ? 1 : 0)
        .set(u"DYID"_s, r.link)
        .insert();
}

// The control price has 水泥 twice in its unit project (the cheaper one a repeat) and once in a second
// unit project, and 中砂 whose only bidder link goes to its repeat.
class ConsumptionTotals : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        store::Database& db = f.db();
        const qint64 control = f.ids().control;
        const qint64 unit = db.scalar(u"SELECT DWGCID FROM DWGC WHERE TBRID=?1"_s, {control}).toLongLong();
        // A second unit project for the control, whose cement must not be merged with the first
        // one's.
        const qint64 other = store::RowWriter(db, u"DWGC"_s).set(u"TBRID"_s, control).insert();
        const qint64 bidderUnit =
            db.scalar(u"SELECT DWGCID FROM DWGC WHERE TBRID=?1"_s, {f.ids().clean}).toLongLong();
        cement = Add(db, control, {unit, u"水泥t"_s, 10});
        cementRepeat = Add(db, control, {unit, u"水泥t"_s, 4, true});
        cementElsewhere = Add(db, control, {other, u"水泥t"_s, 7});
        sand = Add(db, control, {unit, u"中砂m3"_s, 2});
        sandRepeat = Add(db, control, {unit, u"中砂m3"_s, 1, true});
        // Bidder quantities 9, 3 and 5 are linked to cement, its repeat and the other unit's
        // cement. Bidder sand (0.5) is linked only to sand's repeat.
        bidderCement = Add(db, f.ids().clean, {bidderUnit, u"水泥t"_s, 9, false, cement});
        Add(db, f.ids().clean, {bidderUnit, u"水泥t"_s, 3, false, cementRepeat});
        Add(db, f.ids().clean, {bidderUnit, u"水泥t"_s, 5, false, cementElsewhere});
        bidderSand = Add(db, f.ids().clean, {bidderUnit, u"中砂m3"_s, 0.5, false, sandRepeat});
    }

    QVariant column(qint64 resource, const QString& name)
    {
        return f.value(u"YSJG"_s, u"CLID"_s, resource, name);
    }

    reviewtest::ReviewFixture f;
    qint64 cement = 0, cementRepeat = 0, cementElsewhere = 0, sand = 0, sandRepeat = 0, bidderCement = 0,
           bidderSand = 0;
};

TEST_F(ConsumptionTotals, AddRepeatsToTheRepresentativeOfTheirOwnUnitProjectOnly)
{
    review::ComputeMaterialConsumptionTotals(f.db(), f.ids().control, f.ids().clean);
    // 10 + 4 from the repeat = 14 on the control side, and 9 + 3 = 12 from the bidder rows linked
    // to either.
    EXPECT_DOUBLE_EQ(column(cement, u"YSHL"_s).toDouble(), 14);
    EXPECT_DOUBLE_EQ(column(cement, u"TBRHL"_s).toDouble(), 12);
    EXPECT_EQ(column(cement, u"DYID"_s).toLongLong(), bidderCement);
    // The second unit project keeps its own 7 and 5 rather than joining the 14.
    EXPECT_DOUBLE_EQ(column(cementElsewhere, u"YSHL"_s).toDouble(), 7) << "another building's cement";
    EXPECT_DOUBLE_EQ(column(cementElsewhere, u"TBRHL"_s).toDouble(), 5);
    EXPECT_DOUBLE_EQ(column(sand, u"YSHL"_s).toDouble(), 3);
    EXPECT_DOUBLE_EQ(column(sand, u"TBRHL"_s).toDouble(), 0.5);
    // sand has no bidder link of its own, so it takes the one made to its repeat, along with its
    // 0.5.
    EXPECT_EQ(column(sand, u"DYID"_s).toLongLong(), bidderSand) << "the repeat's link stands in";
}

TEST_F(ConsumptionTotals, ListTheControlResourcesWithTheDropAndLeaveNoTableBehind)
{
    // Counts the objects in the main schema, so any table left behind by the totals step would
    // raise the number.
    const auto tables = [&] { return f.db().scalar(u"SELECT count(*) FROM sqlite_master"_s).toInt(); };
    const int before = tables();
    review::ComputeMaterialConsumptionTotals(f.db(), f.ids().control, f.ids().clean);
    review::ComputeMaterialConsumptionTotals(f.db(), f.ids().control, f.ids().changed);
    EXPECT_EQ(tables(), before);
    // The changed bidder has no resource rows, so after its run cement's bidder total is 0. Each
    // run overwrites the last.
    EXPECT_DOUBLE_EQ(column(cement, u"TBRHL"_s).toDouble(), 0) << "the totals describe the last bidder";

    review::ComputeMaterialConsumptionTotals(f.db(), f.ids().control, f.ids().clean);
    const review::BoundSql query = review::MaterialConsumptionQuery(f.ids().control, f.ids().clean);
    const store::RowSet rows = f.db().query(query.sql, query.params);
    QList<qint64> listed;
    for (int r = 0; r < rows.count(); ++r) {
        listed << rows.valueAt(r, u"CLID"_s).toLongLong();
        if (listed.last() == cement) {
            // The drop is (14 - 12) / 14 = 14.2857 %, shown with two decimals.
            EXPECT_DOUBLE_EQ(rows.valueAt(r, u"XJBL"_s).toDouble(), 14.29);
            EXPECT_EQ(rows.valueAt(r, u"TCLID"_s).toLongLong(), bidderCement);
        }
    }
    EXPECT_TRUE(listed.contains(cement) && listed.contains(cementElsewhere) && listed.contains(sand));
    EXPECT_FALSE(listed.contains(cementRepeat) || listed.contains(sandRepeat))
        << "repeats are carried by their representative";
}

TEST(ConsumptionFindings, CountUnpairedEntriesAndThoseTheBidderUndercutsAsShown)
{
    // partner is an index into the bidder list. Control a pairs with bidder a, b with b, and c has
    // no partner.
    const review::ConsumptionList bidder{{{}, u"a"_s, {}, {}, 1.9996, -1}, {{}, u"b"_s, {}, {}, 1, -1}};
    const review::ConsumptionList control{
        {{}, u"a"_s, {}, {}, 2.0004, 0}, {{}, u"b"_s, {}, {}, 1.5, 1}, {{}, u"c"_s, {}, {}, 1, -1}};
    const review::ConsumptionFindings findings = review::CountConsumptionFindings(control, bidder);
    EXPECT_EQ(findings.unpaired, 1);
    // c is the one unpaired entry. b falls from 1.5 to 1 and counts as lower, while a does not
    // because both quantities round to 2.000.
    EXPECT_EQ(findings.lower, 1) << "2.0004 and 1.9996 both show 2.000";
}

} // namespace
