/*
 * Checks how MatchBillItems links bidder bill items (FBFX rows) to control-price items, and how it
 * and ComputeBillItemFlags fill the comparison columns. Each test builds rows through the
 * fixture's helpers on top of the linked control and bidder branches and runs the matching. It
 * then reads DYID through f.link and the other columns through f.value. Tests that add divisions
 * run MatchStructureByName again before adding bill items, so the new bidder divisions take part
 * in structure matching before items are matched.
 */
#include "MatchingFixture.h"

#include "matching/BillItemMatching.h"
#include "matching/StructureMatching.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::matching;
using namespace bidreview::matchingtest;
using namespace Qt::Literals::StringLiterals;

namespace {

// One control division and one linked bidder division.
class MatchingBillItems : public LinkedBranchTest
{
};

} // namespace

// The bidder's division is linked to c.division, so same finds y there. otherDivisionsCode's code
// exists only in the control division that elsewhere belongs to, and inUnlinked sits in a division
// nothing linked, so both stay at 0.
TEST_F(MatchingBillItems, LinkByCodeInsideTheLinkedDivisionOnly)
{
    const qint64 y = f.addBillItem(c.division, u"010101001001"_s);
    const qint64 elsewhere = f.addBillItem(f.addDivision(c.unit, u"砌筑工程"_s), u"010401001001"_s);
    const qint64 same = f.addBillItem(t.division, u"010101001001"_s);
    const qint64 otherDivisionsCode = f.addBillItem(t.division, u"010401001001"_s);
    const qint64 unlinkedDivision = f.addDivision(t.unit, u"未对应分部"_s);
    const qint64 inUnlinked = f.addBillItem(unlinkedDivision, u"010101001001"_s);

    MatchBillItems(f.db(), f.control(), bidder);

    EXPECT_EQ(f.link(u"FBFX"_s, same), y);
    EXPECT_EQ(f.link(u"FBFX"_s, otherDivisionsCode), 0);
    EXPECT_EQ(f.link(u"FBFX"_s, inUnlinked), 0);
    // Shows that the control row with the second code exists, so otherDivisionsCode had a possible
    // partner, only outside the linked division.
    EXPECT_NE(elsewhere, 0);
}

TEST_F(MatchingBillItems, KeepsALinkMadeByHandWhenNoPartnerIsFound)
{
    const qint64 y = f.addBillItem(c.division, u"010101001001"_s);
    // The code differs from y's in its last digits, so matching by code finds no partner, and the
    // DYID set by hand must survive the run.
    const qint64 renamed = f.addBillItem(t.division, u"010101001009"_s);
    f.setLink(u"FBFX"_s, renamed, y);

    MatchBillItems(f.db(), f.control(), bidder);

    EXPECT_EQ(f.link(u"FBFX"_s, renamed), y);
}

TEST_F(MatchingBillItems, DuplicatesAcrossDivisionsArePairedInKeyOrder)
{
    // Two bidder divisions on one control division; the control price has the code twice,
    // in two divisions, and the bidder three times.
    const qint64 y1 = f.addBillItem(c.division, u"010101001001"_s, {{"ZHDJ", 100.0}});
    const qint64 y2 =
        f.addBillItem(f.addDivision(c.unit, u"砌筑工程"_s), u"010101001001"_s, {{"ZHDJ", 50.0}});
    const qint64 second = f.addDivision(t.unit, u"土石方工程"_s);
    const qint64 third = f.addDivision(t.unit, u"土石方工程"_s);
    MatchStructureByName(f.db(), f.control(), bidder, t.project);
    const qint64 b1 = f.addBillItem(t.division, u"010101001001"_s, {{"ZHDJ", 90.0}});
    const qint64 b2 = f.addBillItem(second, u"010101001001"_s, {{"ZHDJ", 60.0}});
    const qint64 b3 = f.addBillItem(third, u"010101001001"_s, {{"ZHDJ", 70.0}});

    // Pairs follow key order: b1 and b2 take y1 and y2 in turn, and b3 is left over because only
    // two control rows carry the code. PCJE is the bidder's ZHDJ minus its partner's: 90 − 100 =
    // −10 and 60 − 50 = 10. An unpaired row gets null.
    MatchBillItems(f.db(), f.control(), bidder);

    EXPECT_EQ(f.link(u"FBFX"_s, b1), y1);
    EXPECT_EQ(f.link(u"FBFX"_s, b2), y2);
    EXPECT_EQ(f.link(u"FBFX"_s, b3), 0);
    EXPECT_DOUBLE_EQ(f.value(u"FBFX"_s, b1, u"PCJE"_s).toDouble(), -10);
    EXPECT_DOUBLE_EQ(f.value(u"FBFX"_s, b2, u"PCJE"_s).toDouble(), 10);
    EXPECT_TRUE(f.value(u"FBFX"_s, b3, u"PCJE"_s).isNull());
    EXPECT_DOUBLE_EQ(f.value(u"FBFX"_s, b2, u"BFB"_s).toDouble(), 0); // flags follow the new partner
}

TEST_F(MatchingBillItems, TwoDuplicateGroupsOfOneCodeShareOutTheControlRows)
{
    const qint64 cd2 = f.addDivision(c.unit, u"砌筑工程"_s);
    const qint64 y1 = f.addBillItem(c.division, u"010101001001"_s);
    const qint64 y2 = f.addBillItem(cd2, u"010101001001"_s);
    const qint64 t2 = f.addDivision(t.unit, u"土石方工程"_s);
    const qint64 t3 = f.addDivision(t.unit, u"砌筑工程"_s);
    const qint64 t4 = f.addDivision(t.unit, u"砌筑工程"_s);
    MatchStructureByName(f.db(), f.control(), bidder, t.project);
    const qint64 b1 = f.addBillItem(t.division, u"010101001001"_s);
    const qint64 b2 = f.addBillItem(t2, u"010101001001"_s);
    const qint64 b3 = f.addBillItem(t3, u"010101001001"_s);
    const qint64 b4 = f.addBillItem(t4, u"010101001001"_s);

    MatchBillItems(f.db(), f.control(), bidder);

    // y1 and y2 are each handed out once, to b1 and b2 in key order. So b3 and b4 get nothing,
    // although their divisions share the name of y2's division.
    EXPECT_EQ(f.link(u"FBFX"_s, b1), y1);
    EXPECT_EQ(f.link(u"FBFX"_s, b2), y2);
    EXPECT_EQ(f.link(u"FBFX"_s, b3), 0);
    EXPECT_EQ(f.link(u"FBFX"_s, b4), 0);
}

// Expected results for one bidder item against one control item with the same code. what doubles
// as that code, so each case pairs only its own two rows.
struct FlagCase
{
    const char* what;
    double price, controlPrice, quantity, controlQuantity;
    const char* unit;
    int isFS, isXGSL, isXMTZDiff;
    double bfb;
    const char* remark;
};

TEST_F(MatchingBillItems, FlagsAndRemarksOfLinkedItems)
{
    // BFB follows the cases: 80 against 100 gives (100 − 80) / 100 × 100 = 20, and −5 gives (100 +
    // 5) / 100 × 100 = 105. A price above the control price gives 0, and so does a control price
    // of 0. When several flags are set, the remark lists them in one fixed order, as the last case
    // shows.
    const FlagCase cases[] = {
        {"below", 80, 100, 10, 10, "m3", 0, 0, 0, 20, ""},
        {"above", 120, 100, 10, 10, "m3", 0, 0, 0, 0, ""},
        {"control price 0", 50, 0, 10, 10, "m3", 0, 0, 0, 0, ""},
        {"negative", -5, 100, 10, 10, "m3", 1, 0, 0, 105, "报价负数,"},
        {"quantity", 100, 100, 10, 12, "m3", 0, 1, 0, 0, "数量不一致,"},
        {"unit", 100, 100, 10, 10, "m2", 0, 0, 1, 0, "名称不一致,"},
        {"all three", -1, 100, 9, 10, "t", 1, 1, 1, 101, "名称不一致,数量不一致,报价负数,"},
    };
    for (const FlagCase& k : cases) {
        const QString code = QString::fromLatin1(k.what);
        const qint64 y =
            f.addBillItem(c.division, code, {{"ZHDJ", k.controlPrice}, {"GCSL", k.controlQuantity}});
        const qint64 b = f.addBillItem(
            t.division, code, {{"ZHDJ", k.price}, {"GCSL", k.quantity}, {"JLDW", QString::fromUtf8(k.unit)}});
        // Matching runs again in each pass over all rows added so far; the distinct codes keep
        // cases from pairing with one another.
        MatchBillItems(f.db(), f.control(), bidder);
        ASSERT_EQ(f.link(u"FBFX"_s, b), y) << k.what;
        EXPECT_EQ(f.value(u"FBFX"_s, b, u"isFS"_s).toInt(), k.isFS) << k.what;
        EXPECT_EQ(f.value(u"FBFX"_s, b, u"isXGSL"_s).toInt(), k.isXGSL) << k.what;
        EXPECT_EQ(f.value(u"FBFX"_s, b, u"isXMTZDiff"_s).toInt(), k.isXMTZDiff) << k.what;
        EXPECT_NEAR(f.value(u"FBFX"_s, b, u"BFB"_s).toDouble(), k.bfb, 1e-9) << k.what;
        EXPECT_EQ(f.value(u"FBFX"_s, b, u"jl"_s).toString(), QString::fromUtf8(k.remark)) << k.what;
    }
}

TEST_F(MatchingBillItems, UnlinkedRowsKeepTheirFlagsAndTakePartInNoJoin)
{
    // Its GCSL of 99 differs from the bidder row's default 10, but the codes differ too, so no
    // link forms and no comparison with it is made.
    f.addBillItem(c.division, u"010101001001"_s, {{"GCSL", 99.0}});
    const qint64 unlinked = f.addBillItem(t.division, u"010101001002"_s, {{"ZHDJ", -2.0}, {"isXGSL", 1}});
    f.set(u"FBFX"_s, unlinked, u"isFS"_s, 1); // as structure matching leaves it

    MatchBillItems(f.db(), f.control(), bidder);

    // The remark is still written for the unlinked row, built from the flags it already carries
    // (isXGSL given at insert, isFS set by hand). BFB stays null because there is no partner.
    EXPECT_EQ(f.link(u"FBFX"_s, unlinked), 0);
    EXPECT_EQ(f.value(u"FBFX"_s, unlinked, u"isXGSL"_s).toInt(), 1);
    EXPECT_TRUE(f.value(u"FBFX"_s, unlinked, u"BFB"_s).isNull());
    EXPECT_EQ(f.value(u"FBFX"_s, unlinked, u"jl"_s).toString(), u"数量不一致,报价负数,"_s);
}

// With kAllBidders, one call recomputes the flags of every bidder. Both bidders' rows, linked by
// hand, get the quantity remark (11 and 12 against 10), while the control row's own jl is left as
// set.
TEST_F(MatchingBillItems, FlagsOfAllBiddersAtOnce)
{
    const qint64 y = f.addBillItem(c.division, u"010101001001"_s);
    const qint64 other = f.addBidder(u"乙"_s);
    const Branch o = f.addBranch(other, c.project);
    MatchStructureByName(f.db(), f.control(), other, o.project);
    const qint64 b1 = f.addBillItem(t.division, u"010101001001"_s, {{"GCSL", 11.0}});
    const qint64 b2 = f.addBillItem(o.division, u"010101001001"_s, {{"GCSL", 12.0}});
    f.setLink(u"FBFX"_s, b1, y);
    f.setLink(u"FBFX"_s, b2, y);
    f.set(u"FBFX"_s, y, u"jl"_s, u"控制价"_s);

    ComputeBillItemFlags(f.db(), f.control(), kAllBidders);

    EXPECT_EQ(f.value(u"FBFX"_s, b1, u"jl"_s).toString(), u"数量不一致,"_s);
    EXPECT_EQ(f.value(u"FBFX"_s, b2, u"jl"_s).toString(), u"数量不一致,"_s);
    EXPECT_EQ(f.value(u"FBFX"_s, y, u"jl"_s).toString(), u"控制价"_s);
}
