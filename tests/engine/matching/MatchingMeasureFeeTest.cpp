/*
 * Tests the passes that link rate measures, quantity measures, fees and other items under t to
 * counterparts under c, and the flags and remarks those passes write. Table-driven cases add one
 * row on each side per entry, run the pass, then empty the table so the next entry starts clean.
 * Other cases check whether a pass keeps or drops links set by hand with f.setLink, how
 * differences show up in isLowBZ, BFB and jl, and where a pass looks for counterparts.
 */
#include "MatchingFixture.h"

#include "matching/FeeMatching.h"
#include "matching/MeasureMatching.h"
#include "matching/StructureMatching.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::matching;
using namespace bidreview::matchingtest;
using namespace Qt::Literals::StringLiterals;

namespace {

// Adds no members; it only names this suite on LinkedBranchTest.
class MatchingMeasuresAndFees : public LinkedBranchTest
{
};

} // namespace

TEST_F(MatchingMeasuresAndFees, RateMeasureNamesMayDifferByATrailingFee)
{
    struct Case
    {
        const char* bidderName;
        const char* controlName;
        bool linked;
    };
    // A trailing 费 may be present on one side only; 费用 against 费, or a differing middle part, does
    // not link.
    const Case cases[] = {
        {"安全文明施工费", "安全文明施工费", true},
        {"夜间施工", "夜间施工费", true},
        {"二次搬运费", "二次搬运", true},
        {"冬雨季施工费用", "冬雨季施工费", false},
        {"已完工程保护", "已完工程及设备保护", false},
    };
    for (const Case& k : cases) {
        const qint64 y = f.addRateMeasure(c.division, QString::fromUtf8(k.controlName));
        const qint64 b = f.addRateMeasure(t.division, QString::fromUtf8(k.bidderName));
        MatchRateMeasures(f.db(), f.control(), bidder);
        EXPECT_EQ(f.link(u"FLCS"_s, b), k.linked ? y : 0) << k.bidderName;
        // Emptying FLCS keeps the previous entry's rows from being candidates for the next one.
        f.db().execute(u"DELETE FROM FLCS"_s);
    }
}

TEST_F(MatchingMeasuresAndFees, RateMeasuresAreRelinkedFromScratchAndMarkedWhenLower)
{
    const qint64 y = f.addRateMeasure(c.division, u"安全文明施工费"_s, {{"FL", 3.0}});
    // FL 2.5 is below the control row's 3.0, so this row should be marked with isLowBZ.
    const qint64 lower = f.addRateMeasure(t.division, u"安全文明施工费"_s, {{"FL", 2.5}});
    // This row starts with isLowBZ 1 and a hand link to y; both are cleared because its name 其他措施
    // matches no control row.
    const qint64 handLinked = f.addRateMeasure(t.division, u"其他措施"_s, {{"FL", 1.0}, {"isLowBZ", 1}});
    // Same name as y, but this row sits on the unit rather than a division, and y lies inside a
    // division, so the two never pair.
    const qint64 outsideDivisions = f.addRateMeasureOfUnit(t.unit, u"安全文明施工费"_s);
    f.setLink(u"FLCS"_s, handLinked, y);

    MatchRateMeasures(f.db(), f.control(), bidder);

    EXPECT_EQ(f.link(u"FLCS"_s, lower), y);
    EXPECT_EQ(f.value(u"FLCS"_s, lower, u"isLowBZ"_s).toInt(), 1);
    EXPECT_EQ(f.link(u"FLCS"_s, handLinked), 0);
    EXPECT_EQ(f.value(u"FLCS"_s, handLinked, u"isLowBZ"_s).toInt(), 0);
    EXPECT_EQ(f.link(u"FLCS"_s, outsideDivisions), 0);
}

// Measures listed per unit project (a group named like no division): the rows of the linked unit
// project outside any division are their counterparts, by the rules of rows inside a division.
TEST_F(MatchingMeasuresAndFees, MeasuresOutsideDivisionsLinkWithinTheLinkedUnitProject)
{
    const qint64 yRate = f.addRateMeasureOfUnit(c.unit, u"安全文明施工费"_s, {{"FL", 3.5}});
    const qint64 yNight = f.addRateMeasureOfUnit(c.unit, u"夜间施工增加费"_s, {{"FL", 0.5}});
    const qint64 yInDivision = f.addRateMeasure(c.division, u"临时设施费"_s);
    const qint64 yMachine = f.addQuantityMeasureOfUnit(c.unit, u"011705001001"_s,
                                                       u"大型机械设备进出场及安拆"_s, {{"HJ", 1000.0}});
    // FL 2.8 against 3.5 marks this row, while night's equal 0.5 leaves it unmarked.
    const qint64 lowered = f.addRateMeasureOfUnit(t.unit, u"安全文明施工费"_s, {{"FL", 2.8}});
    const qint64 night = f.addRateMeasureOfUnit(t.unit, u"夜间施工增加"_s, {{"FL", 0.5}});
    const qint64 ownRate = f.addRateMeasureOfUnit(t.unit, u"临时设施费"_s);
    const qint64 machine =
        f.addQuantityMeasureOfUnit(t.unit, u"011705001001"_s, u"大型机械设备进出场及安拆"_s, {{"HJ", 900.0}});
    // Same name as yMachine but the code ends in 002, so no counterpart exists.
    const qint64 extra = f.addQuantityMeasureOfUnit(t.unit, u"011705001002"_s, u"大型机械设备进出场及安拆"_s);
    // Rows of another unit project never meet these.
    const Branch elsewhere = f.addBranch(bidder, 0, u"附属楼"_s);
    // elsewhere is a separate branch under bidder, so its row has no counterpart even though its
    // name matches yRate.
    const qint64 unlinkedUnit = f.addRateMeasureOfUnit(elsewhere.unit, u"安全文明施工费"_s);

    MatchRateMeasures(f.db(), f.control(), bidder);
    MatchQuantityMeasures(f.db(), f.control(), bidder);

    EXPECT_EQ(f.link(u"FLCS"_s, lowered), yRate);
    EXPECT_EQ(f.value(u"FLCS"_s, lowered, u"isLowBZ"_s).toInt(), 1) << "a lowered rate is seen";
    EXPECT_EQ(f.link(u"FLCS"_s, night), yNight) << "the name rule with 费";
    EXPECT_EQ(f.value(u"FLCS"_s, night, u"isLowBZ"_s).toInt(), 0);
    EXPECT_EQ(f.link(u"FLCS"_s, ownRate), 0) << "a row inside a division is no counterpart: " << yInDivision;
    EXPECT_EQ(f.link(u"FLCS"_s, unlinkedUnit), 0);
    EXPECT_EQ(f.link(u"DECS"_s, machine), yMachine);
    // BFB is the drop as a percentage of the control HJ: (1000 − 900) / 1000 × 100 = 10.
    EXPECT_NEAR(f.value(u"DECS"_s, machine, u"BFB"_s).toDouble(), 10, 1e-9);
    EXPECT_EQ(f.link(u"DECS"_s, extra), 0) << "the code differs";
}

TEST_F(MatchingMeasuresAndFees, QuantityMeasuresLinkOnCodeAndNameAndMeasureTheDropByAmount)
{
    struct Case
    {
        const char* code;
        double amount, controlAmount, bfb;
    };
    const Case cases[] = {
        {"below", 80, 100, 20}, {"above", 120, 100, 0}, {"zero", 0, 100, 0}, {"negative", -10, 0, 1000}};
    // Rows from earlier entries stay in DECS; each entry's distinct code keeps them from pairing
    // with the new rows.
    for (const Case& k : cases) {
        const QString code = QString::fromLatin1(k.code);
        const qint64 y = f.addQuantityMeasure(c.division, code, u"脚手架"_s, {{"HJ", k.controlAmount}});
        const qint64 b = f.addQuantityMeasure(t.division, code, u"脚手架"_s, {{"HJ", k.amount}});
        MatchQuantityMeasures(f.db(), f.control(), bidder);
        EXPECT_EQ(f.link(u"DECS"_s, b), y) << k.code;
        EXPECT_NEAR(f.value(u"DECS"_s, b, u"BFB"_s).toDouble(), k.bfb, 1e-9) << k.code;
    }
    // The code below matches an existing control row, but 综合脚手架 differs from 脚手架, so code alone
    // does not link.
    const qint64 renamed = f.addQuantityMeasure(t.division, u"below"_s, u"综合脚手架"_s);
    MatchQuantityMeasures(f.db(), f.control(), bidder);
    EXPECT_EQ(f.link(u"DECS"_s, renamed), 0);
}

TEST_F(MatchingMeasuresAndFees, MeasureRemarksPutQuantityBeforeName)
{
    const qint64 y = f.addQuantityMeasure(c.division, u"011701001001"_s, u"综合脚手架"_s);
    const qint64 b =
        f.addQuantityMeasure(t.division, u"011701001001"_s, u"脚手架"_s, {{"isFS", 1}, {"isXGSL", 1}});
    f.setLink(u"DECS"_s, b, y); // by hand: the names differ

    // isXGSL, set to 1 above, is cleared, and jl lists each remark followed by a comma, here the
    // name mismatch and 报价负数.
    ComputeMeasureItemFlags(f.db(), f.control(), bidder);

    EXPECT_EQ(f.value(u"DECS"_s, b, u"isXGSL"_s).toInt(), 0);
    EXPECT_EQ(f.value(u"DECS"_s, b, u"jl"_s).toString(), u"名称不一致,报价负数,"_s);
    f.set(u"DECS"_s, b, u"isXGSL"_s, 1);
    // Only the remarks are rebuilt, from the flag set by hand, and 数量不一致 goes before the name
    // remark.
    BuildMeasureItemRemarks(f.db(), f.control(), bidder);
    EXPECT_EQ(f.value(u"DECS"_s, b, u"jl"_s).toString(), u"数量不一致,名称不一致,报价负数,"_s);
}

TEST_F(MatchingMeasuresAndFees, FeeNameVariants)
{
    struct Case
    {
        const char* bidderName;
        const char* controlName;
        bool linked;
    };
    // For fees, 费用 and 费 are interchangeable and a leading 危险作业 may be missing on either side, but
    // a bare name against that name plus 费 does not link.
    const Case cases[] = {
        {"工程排污费", "工程排污费", true},
        {"工程排污费用", "工程排污费", true},
        {"工程排污费", "工程排污费用", true},
        {"意外伤害保险", "危险作业意外伤害保险", true},
        {"危险作业意外伤害保险", "意外伤害保险", true},
        {"意外伤害保险费用", "危险作业意外伤害保险费", true},
        {"危险作业意外伤害保险费", "意外伤害保险费用", true},
        {"养老保险", "养老保险费", false},
    };
    for (const Case& k : cases) {
        const qint64 y = f.addFee(c.unit, QString::fromUtf8(k.controlName));
        const qint64 b = f.addFee(t.unit, QString::fromUtf8(k.bidderName));
        MatchFees(f.db(), f.control(), bidder);
        EXPECT_EQ(f.link(u"GF"_s, b), k.linked ? y : 0) << k.bidderName << " | " << k.controlName;
        // As with FLCS above, each entry starts from an empty GF table.
        f.db().execute(u"DELETE FROM GF"_s);
    }
}

TEST_F(MatchingMeasuresAndFees, FeesMarkAnyRateDifferenceAndShareOutDuplicates)
{
    const qint64 y = f.addFee(c.unit, u"工程排污费"_s, {{"FL", 1.0}});
    // higher and twice both reach y's 工程排污费 through the 费用 variant; higher's FL 1.2 is above 1.0,
    // yet the test expects it marked, so any difference counts.
    const qint64 higher = f.addFee(t.unit, u"工程排污费用"_s, {{"FL", 1.2}});
    const qint64 twice = f.addFee(t.unit, u"工程排污费用"_s, {{"FL", 1.0}});
    const qint64 equal = f.addFee(t.unit, u"社会保障费"_s);
    const qint64 ySocial = f.addFee(c.unit, u"社会保障费"_s);

    MatchFees(f.db(), f.control(), bidder);

    // The two same-named rows may not both keep the one control row, but the name variant must
    // not cost the first its link either.
    EXPECT_EQ(f.link(u"GF"_s, higher), y);
    EXPECT_EQ(f.value(u"GF"_s, higher, u"isLowBZ"_s).toInt(), 1);
    // One control row goes to one row under t here, so twice, with the same name, is left
    // unlinked.
    EXPECT_EQ(f.link(u"GF"_s, twice), 0);
    EXPECT_EQ(f.link(u"GF"_s, equal), ySocial);
    EXPECT_EQ(f.value(u"GF"_s, equal, u"isLowBZ"_s).toInt(), 0);
}

TEST_F(MatchingMeasuresAndFees, OtherItemsLinkByNameAndMarkADifferentAmount)
{
    const qint64 y = f.addOtherItem(c.unit, u"暂列金额"_s, {{"JE", 50000.0}});
    const qint64 yService = f.addOtherItem(c.unit, u"总承包服务费"_s, {{"JE", 2000.0}});
    // yOther lies in another unit project under c.single, yet it is still found as a counterpart
    // for again.
    const qint64 yOther =
        f.addOtherItem(f.addUnitProject(c.single, u"安装工程"_s), u"暂列金额"_s, {{"JE", 100.0}});
    const qint64 lower = f.addOtherItem(t.unit, u"暂列金额"_s, {{"JE", 40000.0}});
    const qint64 again = f.addOtherItem(t.unit, u"暂列金额"_s, {{"JE", 100.0}});
    const qint64 service = f.addOtherItem(t.unit, u"总承包服务费"_s, {{"JE", 2000.0}});
    const qint64 handLinked = f.addOtherItem(t.unit, u"计日工"_s);
    // Unlike the rate-measure pass, this hand link is expected to survive MatchOtherItems.
    f.setLink(u"QTXM"_s, handLinked, yService);

    MatchOtherItems(f.db(), f.control(), bidder);

    EXPECT_EQ(f.link(u"QTXM"_s, lower), y);
    // 40000 against 50000 sets isLowBZ; service's equal 2000 and again's equal 100 do not.
    EXPECT_EQ(f.value(u"QTXM"_s, lower, u"isLowBZ"_s).toInt(), 1);
    // The second one is paired with the next control row of that name anywhere in the control price.
    EXPECT_EQ(f.link(u"QTXM"_s, again), yOther);
    EXPECT_EQ(f.value(u"QTXM"_s, again, u"isLowBZ"_s).toInt(), 0);
    // service also gets yService, so the hand-linked row and the matched row end up sharing one
    // control row.
    EXPECT_EQ(f.link(u"QTXM"_s, service), yService);
    EXPECT_EQ(f.value(u"QTXM"_s, service, u"isLowBZ"_s).toInt(), 0);
    EXPECT_EQ(f.link(u"QTXM"_s, handLinked), yService);
}
