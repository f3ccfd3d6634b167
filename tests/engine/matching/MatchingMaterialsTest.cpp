/*
 * Tests how material text is turned into a comparison key and how MarkDuplicateMaterials,
 * MatchMaterials and MatchItems write links between rows added under t and rows added under c.
 * Each case builds rows through the fixture, runs one matching call, then reads the link or flag
 * columns back with f.link and f.value. The last case checks that a failing MatchItems leaves no
 * links behind, both when run alone and when run inside a caller's store::Transaction.
 */
#include "MatchingFixture.h"

#include "matching/ItemMatching.h"
#include "matching/MaterialMatching.h"
#include "matching/StructureMatching.h"
#include "store/DatabaseError.h"
#include "store/Transaction.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::matching;
using namespace bidreview::matchingtest;
using namespace Qt::Literals::StringLiterals;

TEST(MatchingMaterialKey, SpellingsThatGiveTheSameKey)
{
    // Each pair differs only in spacing, letter case, full-width versus ASCII punctuation, ㎡
    // versus m2 or × versus *, so both sides must give one key.
    const std::pair<const char*, const char*> same[] = {
        {"钢筋 （HRB400）t", "钢筋(HRB400)t"},     {"PVC管DN100m", "pvc管dn100M"},
        {"砂浆M7.5：1：3", "砂浆m7.5:1:3"},        {"板材 1200×600 ㎡", "板材1200*600m2"},
        {"铝合金·窗［A］，套", "铝合金.窗[a],套"}, {"角钢＜50～63", "角钢<50~63"},
    };
    for (const auto& [a, b] : same)
        EXPECT_EQ(NormaliseMaterialText(QString::fromUtf8(a)), NormaliseMaterialText(QString::fromUtf8(b)))
            << a;
    // Pins the key itself: the space is dropped, the full-width brackets become ASCII and letters
    // are lower-cased.
    EXPECT_EQ(NormaliseMaterialText(u"钢筋 （HRB400）t"_s), u"钢筋(hrb400)t"_s);
}

namespace {

// Adds no members; it only gives these tests their own suite name on LinkedBranchTest.
class MatchingMaterials : public LinkedBranchTest
{
};

} // namespace

TEST_F(MatchingMaterials, TheDearestOfARepeatedKeyIsTheRepresentative)
{
    // cheap, dear and same all share the key 水泥42.5 once the space is dropped, while alone has a
    // key of its own.
    const qint64 cheap = f.addResource(c.unit, u"0401001"_s, u"水泥 42.5"_s, {{"DJ", 300.0}});
    const qint64 dear = f.addResource(c.unit, u"0401002"_s, u"水泥42.5"_s, {{"DJ", 350.0}});
    const qint64 same = f.addResource(c.unit, u"0401003"_s, u"水泥42.5"_s, {{"DJ", 350.0}});
    const qint64 alone = f.addResource(c.unit, u"0401004"_s, u"砂"_s);

    // Among the three rows keyed 水泥42.5, the higher DJ of 350 beats 300, and on the 350 tie dear
    // stays unmarked while same is marked as a repeat.
    MarkDuplicateMaterials(f.db(), c.unit);

    EXPECT_EQ(f.value(u"YSJG"_s, cheap, u"isRepeat"_s).toInt(), 1);
    EXPECT_EQ(f.value(u"YSJG"_s, dear, u"isRepeat"_s).toInt(), 0);
    EXPECT_EQ(f.value(u"YSJG"_s, same, u"isRepeat"_s).toInt(), 1);
    EXPECT_EQ(f.value(u"YSJG"_s, alone, u"isRepeat"_s).toInt(), 0);

    // A row under t with that key must link to the unmarked representative, not to either marked
    // row.
    const qint64 b = f.addResource(t.unit, u"99000001"_s, u"水泥42.5"_s);
    MatchMaterials(f.db(), f.control(), bidder);
    EXPECT_EQ(f.link(u"YSJG"_s, b), dear);
}

TEST_F(MatchingMaterials, LinksByCatalogueCodeFirstThenByKeyAndKind)
{
    const qint64 yCode = f.addResource(c.unit, u"040100100"_s, u"普通硅酸盐水泥"_s);
    const qint64 yShort = f.addResource(c.unit, u"04010"_s, u"中砂"_s);
    const qint64 y99 = f.addResource(c.unit, u"990101001"_s, u"挖掘机"_s, {{"CLBZ", u"C"_s}});
    const qint64 yLabour =
        f.addResource(c.unit, u"000000001"_s, u"综合工日"_s, {{"CLBZ", u"A"_s}, {"DW", u"工日"_s}});

    const qint64 byCode = f.addResource(t.unit, u"040100100"_s, u"水泥"_s);
    const qint64 shortCode = f.addResource(t.unit, u"04010"_s, u"粗砂"_s);
    const qint64 code99 = f.addResource(t.unit, u"990101001"_s, u"挖掘机 "_s, {{"CLBZ", u"C"_s}});
    const qint64 otherKind =
        f.addResource(t.unit, u"R001"_s, u"综合工日"_s, {{"CLBZ", u"B"_s}, {"DW", u"工日"_s}});
    const qint64 byKey =
        f.addResource(t.unit, u"R002"_s, u"综合工日"_s, {{"CLBZ", u"A"_s}, {"DW", u"工日"_s}});
    f.setLink(u"YSJG"_s, shortCode, yShort); // by hand; matching starts afresh

    // The hand link on shortCode is dropped, and the equal code 04010 alone does not relink it
    // because 粗砂 and 中砂 give different keys.
    MatchMaterials(f.db(), f.control(), bidder);

    // The names 水泥 and 普通硅酸盐水泥 differ, so this link can only come from the equal code 040100100.
    EXPECT_EQ(f.link(u"YSJG"_s, byCode), yCode);
    EXPECT_EQ(f.link(u"YSJG"_s, shortCode), 0);
    EXPECT_EQ(f.link(u"YSJG"_s, code99), y99); // by key, as codes starting with 99 are not compared
    // otherKind and byKey share name and DW with yLabour and differ only in CLBZ, B against A, so
    // the kind must agree for a key link.
    EXPECT_EQ(f.link(u"YSJG"_s, otherKind), 0);
    EXPECT_EQ(f.link(u"YSJG"_s, byKey), yLabour);
}

TEST_F(MatchingMaterials, AnUnlinkedUnitProjectGetsNoLinks)
{
    f.addResource(c.unit, u"040100100"_s, u"水泥"_s);
    // This unit project is added under t.single with no link set, so its row finds no counterpart
    // despite an equal code and name.
    const qint64 unit = f.addUnitProject(t.single, u"景观工程"_s);
    const qint64 b = f.addResource(unit, u"040100100"_s, u"水泥"_s);

    MatchMaterials(f.db(), f.control(), bidder);

    EXPECT_EQ(f.link(u"YSJG"_s, b), 0);
}

TEST_F(MatchingMaterials, ItemMatchingLinksEveryKindOfRowInOneGo)
{
    const qint64 item = f.addBillItem(c.division, u"010101001001"_s);
    const qint64 rate = f.addRateMeasure(c.division, u"安全文明施工费"_s);
    const qint64 measure = f.addQuantityMeasure(c.division, u"011701001001"_s, u"脚手架"_s);
    const qint64 fee = f.addFee(c.unit, u"工程排污费"_s);
    const qint64 other = f.addOtherItem(c.unit, u"暂列金额"_s);
    const qint64 resource = f.addResource(c.unit, u"040100100"_s, u"水泥"_s);
    const qint64 b[] = {f.addBillItem(t.division, u"010101001001"_s),
                        f.addRateMeasure(t.division, u"安全文明施工费"_s),
                        f.addQuantityMeasure(t.division, u"011701001001"_s, u"脚手架"_s),
                        f.addFee(t.unit, u"工程排污费"_s),
                        f.addOtherItem(t.unit, u"暂列金额"_s),
                        f.addResource(t.unit, u"040100100"_s, u"水泥"_s)};

    // A single call must fill all six tables, each row under t pairing with the identically built
    // row under c.
    MatchItems(f.db(), f.control(), bidder);

    EXPECT_EQ(f.link(u"FBFX"_s, b[0]), item);
    EXPECT_EQ(f.link(u"FLCS"_s, b[1]), rate);
    EXPECT_EQ(f.link(u"DECS"_s, b[2]), measure);
    EXPECT_EQ(f.link(u"GF"_s, b[3]), fee);
    EXPECT_EQ(f.link(u"QTXM"_s, b[4]), other);
    EXPECT_EQ(f.link(u"YSJG"_s, b[5]), resource);
}

TEST_F(MatchingMaterials, ItemMatchingThatFailsChangesNothing)
{
    f.addBillItem(c.division, u"010101001001"_s);
    const qint64 b = f.addBillItem(t.division, u"010101001001"_s);
    f.db().executeScript(u"DROP TABLE YSJG"_s); // the last step cannot run

    // The FBFX step would have linked b, yet its link reads 0 and no transaction stays open, so
    // the whole call is undone.
    EXPECT_THROW(MatchItems(f.db(), f.control(), bidder), store::DatabaseError);
    EXPECT_EQ(f.link(u"FBFX"_s, b), 0);
    EXPECT_FALSE(f.db().inTransaction());

    // Inside a caller's transaction the failed matching is undone, the caller's own work is not.
    store::Transaction outer(f.db());
    f.set(u"FBFX"_s, b, u"XMMC"_s, u"改名"_s);
    EXPECT_THROW(MatchItems(f.db(), f.control(), bidder), store::DatabaseError);
    // Committing after the throw shows the outer transaction is still usable: the rename persists
    // while the link stays 0.
    outer.commit();
    EXPECT_EQ(f.link(u"FBFX"_s, b), 0);
    EXPECT_EQ(f.value(u"FBFX"_s, b, u"XMMC"_s).toString(), u"改名"_s);
}
