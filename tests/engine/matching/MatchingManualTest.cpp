/*
 * Tests the manual matching calls behind the review screens: choosing a partner for a rate measure
 * (FLCS) or a quantity measure (DECS), listing candidates, exchanging the partners of two bill
 * items, and filtering the re-link list. MatchingManual adds linkedTo, which counts the bidder's
 * rows pointing at one control item, and of, a shorthand for reading one column.
 * MatchingManualRelink sets up two control items and two bidder items already linked pairwise,
 * then drives RelinkBillItem with one RelinkSide per side. Each test checks links and marks in the
 * database after the call, including that nothing changes when a call is refused or fails.
 */
#include "MatchingFixture.h"

#include "matching/ManualMatching.h"
#include "store/DatabaseError.h"
#include "store/RowSet.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::matching;
using namespace bidreview::matchingtest;
using namespace Qt::Literals::StringLiterals;

namespace {

class MatchingManual : public LinkedBranchTest
{
  protected:
    // Counting instead of reading one row catches a control item left with two bidder partners.
    int linkedTo(const QString& table, qint64 controlItem)
    {
        return f.db()
            .scalar(u"SELECT count(*) FROM %1 WHERE TBRID = ?1 AND DYID = ?2"_s.arg(table),
                    {bidder, controlItem})
            .toInt();
    }
    QVariant of(const QString& table, qint64 key, const char* column)
    {
        return f.value(table, key, QString::fromLatin1(column));
    }
};

// The control list of the re-link dialog as the review screens write it: control rows with the
// bidder's linked items (B) beside them.
const QString kRelinkList = uR"(
    SELECT Y.QDID, Y.XMBM, Y.XMMC, Y.ZHDJ, Y.GCSL, B.DYID, B.QDID AS TQDID, B.XMBM AS TXMBM,
           B.XMMC AS TXMMC, B.ZHDJ AS TZHDJ, B.GCSL AS TGCSL, B.XMTZ AS TXMTZ
    FROM FBFX Y LEFT JOIN FBFX B ON B.DYID = Y.QDID AND B.TBRID = ?1
    WHERE Y.TBRID = ?2 ORDER BY Y.QDID)"_s;

} // namespace

// LinkedDivision gives 0 for a control division without counterpart, for key 0, and for a bidder
// with no branches, so callers need test only for 0.
TEST_F(MatchingManual, LinkedDivisionIsTheBiddersCounterpartOrNone)
{
    EXPECT_EQ(LinkedDivision(f.db(), bidder, c.division), t.division);
    const qint64 unlinked = f.addDivision(c.unit, u"砌筑工程"_s);
    f.addDivision(t.unit, u"另一个分部"_s); // unmatched: DYID 0
    EXPECT_EQ(LinkedDivision(f.db(), bidder, unlinked), 0);
    EXPECT_EQ(LinkedDivision(f.db(), bidder, 0), 0);
    EXPECT_EQ(LinkedDivision(f.db(), f.addBidder(), c.division), 0);
}

TEST_F(MatchingManual, ConfirmingTheCurrentRatePartnerLeavesExactlyOneLinkedRow)
{
    // Both bidder rows point at y before the call, and CurrentMeasurePartner picks partner.
    // Confirming it must unlink second, which loses its mark with its link. partner keeps isLowBZ
    // because its FL of 2 is below y's 3.
    const qint64 y = f.addRateMeasure(c.division, u"安全文明施工费"_s, {{"FL", 3.0}});
    const qint64 partner = f.addRateMeasure(t.division, u"安全文明施工费"_s, {{"FL", 2.0}, {"isLowBZ", 1}});
    const qint64 second = f.addRateMeasure(t.division, u"安全施工"_s, {{"FL", 1.0}, {"isLowBZ", 1}});
    f.setLink(u"FLCS"_s, partner, y);
    f.setLink(u"FLCS"_s, second, y);
    EXPECT_EQ(CurrentMeasurePartner(f.db(), u"FLCS"_s, bidder, c.division, y), partner);

    EXPECT_TRUE(MatchRateMeasure(f.db(), bidder, c.division, y, partner));

    EXPECT_EQ(linkedTo(u"FLCS"_s, y), 1);
    EXPECT_EQ(f.link(u"FLCS"_s, partner), y);
    EXPECT_EQ(of(u"FLCS"_s, partner, "isLowBZ").toInt(), 1);
    EXPECT_EQ(f.link(u"FLCS"_s, second), 0);
    EXPECT_EQ(of(u"FLCS"_s, second, "isLowBZ").toInt(), 0);
}

TEST_F(MatchingManual, ARateMeasureLinkedElsewhereMovesAndItsMarkFollowsTheNewPartner)
{
    const qint64 y = f.addRateMeasure(c.division, u"夜间施工费"_s, {{"FL", 1.0}});
    const qint64 other = f.addRateMeasure(c.division, u"二次搬运费"_s, {{"FL", 5.0}});
    const qint64 row = f.addRateMeasure(t.division, u"夜间施工"_s, {{"FL", 2.0}, {"isLowBZ", 1}});
    // row starts linked to other; choosing it for y must free other, leaving no bidder row on it.
    f.setLink(u"FLCS"_s, row, other);

    EXPECT_TRUE(MatchRateMeasure(f.db(), bidder, c.division, y, row));

    EXPECT_EQ(f.link(u"FLCS"_s, row), y);
    EXPECT_EQ(linkedTo(u"FLCS"_s, other), 0);
    // 2 % is not below the new partner's 1 %: the mark earned against the old partner goes.
    EXPECT_EQ(of(u"FLCS"_s, row, "isLowBZ").toInt(), 0);
}

TEST_F(MatchingManual, OnlyCandidatesOfTheLinkedDivisionCanBeChosen)
{
    const qint64 y = f.addRateMeasure(c.division, u"安全文明施工费"_s);
    // elsewhere is a bidder branch whose project is linked to no control project, so its division
    // is not c.division's counterpart.
    const Branch elsewhere = f.addBranch(bidder, 0, u"宿舍楼"_s);
    const qint64 outside = f.addRateMeasure(elsewhere.division, u"安全文明施工费"_s);
    const qint64 foreign = f.addRateMeasure(c.division, u"其他"_s); // a control-price row

    // Both choices return false and leave every link as it was.
    EXPECT_FALSE(MatchRateMeasure(f.db(), bidder, c.division, y, outside));
    EXPECT_FALSE(MatchRateMeasure(f.db(), bidder, c.division, y, foreign));
    EXPECT_EQ(f.link(u"FLCS"_s, outside), 0);
    EXPECT_EQ(f.link(u"FLCS"_s, foreign), 0);
}

TEST_F(MatchingManual, AControlDivisionWithoutCounterpartListsNothing)
{
    const qint64 lonely = f.addDivision(c.unit, u"砌筑工程"_s);
    const qint64 y = f.addQuantityMeasure(lonely, u"011701001001"_s, u"综合脚手架"_s);
    f.addQuantityMeasure(t.division, u"011701001001"_s, u"综合脚手架"_s);

    // Candidates come from the bidder division linked to the control division given, not from y's
    // division. lonely has no counterpart, so nothing is listed, while c.division lists the one
    // bidder row in t.division.
    EXPECT_EQ(MeasureCandidateRows(f.db(), u"DECS"_s, bidder, lonely, y).count(), 0);
    EXPECT_EQ(CurrentMeasurePartner(f.db(), u"DECS"_s, bidder, lonely, y), 0);
    EXPECT_EQ(MeasureCandidateRows(f.db(), u"DECS"_s, bidder, c.division, y).count(), 1);
}

TEST_F(MatchingManual, MeasuresOutsideDivisionsMeetInTheLinkedUnitProject)
{
    const qint64 y = f.addRateMeasureOfUnit(c.unit, u"安全文明施工费"_s);
    const qint64 mine = f.addRateMeasureOfUnit(t.unit, u"安全文明施工"_s);
    f.addRateMeasure(t.division, u"安全文明施工费"_s); // inside a division: not a candidate
    const Branch elsewhere = f.addBranch(bidder, 0, u"宿舍楼"_s);
    f.addRateMeasureOfUnit(elsewhere.unit, u"安全文明施工费"_s); // unit project not linked

    // Division 0 selects unit-level rows: the bidder's FBID 0 rows in the unit project linked to
    // y's. That excludes the row inside t.division and the one in the unlinked unit.
    const store::RowSet rows = MeasureCandidateRows(f.db(), u"FLCS"_s, bidder, 0, y);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.valueAt(0, u"CSID"_s).toLongLong(), mine);
    EXPECT_TRUE(MatchRateMeasure(f.db(), bidder, 0, y, mine));
    EXPECT_EQ(f.link(u"FLCS"_s, mine), y);
}

TEST_F(MatchingManual, QuantityMeasureChoiceResetsMarksAndTakesItsDropFromTheAmounts)
{
    struct Case
    {
        double controlAmount;
        double ownAmount;
        double bfb;
    };
    // Each case gives the control HJ, the chosen row's HJ and the BFB expected. 80 against 100
    // gives 20 and 120 against 100 gives 0, as with prices. The last two cases fix the results for
    // a zero own amount and a zero control amount.
    const Case cases[] = {{100, 80, 20}, {100, 120, 0}, {500, 0, 0}, {0, -5, 500}};
    for (const Case& k : cases) {
        const qint64 y =
            f.addQuantityMeasure(c.division, u"011701001001"_s, u"综合脚手架"_s, {{"HJ", k.controlAmount}});
        // old is the current partner and carries marks and PCJE, all of which must be cleared when
        // it loses the link.
        const qint64 old = f.addQuantityMeasure(t.division, u"011701001001"_s, u"综合脚手架"_s,
                                                {{"PCJE", 12.0}, {"isBHLBJ", 1}, {"BFB", 40.0}});
        // chosen's own BFB of 33, isBHLBJ and PCJE are all replaced by the call.
        const qint64 chosen =
            f.addQuantityMeasure(t.division, u"011701002001"_s, u"外脚手架"_s,
                                 {{"HJ", k.ownAmount}, {"BFB", 33.0}, {"isBHLBJ", 1}, {"PCJE", 3.0}});
        f.setLink(u"DECS"_s, old, y);

        EXPECT_TRUE(MatchQuantityMeasure(f.db(), bidder, c.division, y, chosen));

        EXPECT_EQ(linkedTo(u"DECS"_s, y), 1);
        EXPECT_EQ(f.link(u"DECS"_s, chosen), y);
        EXPECT_DOUBLE_EQ(of(u"DECS"_s, chosen, "BFB").toDouble(), k.bfb)
            << k.controlAmount << " " << k.ownAmount;
        EXPECT_EQ(of(u"DECS"_s, chosen, "isBHLBJ").toInt(), 0);
        EXPECT_DOUBLE_EQ(of(u"DECS"_s, chosen, "PCJE").toDouble(), 0);
        EXPECT_EQ(f.link(u"DECS"_s, old), 0);
        EXPECT_EQ(of(u"DECS"_s, old, "isBHLBJ").toInt(), 0);
        EXPECT_DOUBLE_EQ(of(u"DECS"_s, old, "PCJE").toDouble(), 0);
        // Clearing DECS lets the next case start with no row linked to any control item.
        f.db().execute(u"DELETE FROM DECS"_s);
    }
}

TEST_F(MatchingManual, AQuantityMeasureLinkedToAnotherItemLeavesThatItemWithoutPartner)
{
    const qint64 y = f.addQuantityMeasure(c.division, u"011701001001"_s, u"综合脚手架"_s);
    const qint64 other = f.addQuantityMeasure(c.division, u"011702001001"_s, u"基础模板"_s);
    const qint64 row = f.addQuantityMeasure(t.division, u"011702001001"_s, u"基础模板"_s);
    // row starts as other's partner; after the move, other must have no bidder row at all.
    f.setLink(u"DECS"_s, row, other);

    EXPECT_TRUE(MatchQuantityMeasure(f.db(), bidder, c.division, y, row));
    EXPECT_EQ(f.link(u"DECS"_s, row), y);
    EXPECT_EQ(linkedTo(u"DECS"_s, other), 0);
}

namespace {

// Two control items and the bidder's two items, each linked to its counterpart.
class MatchingManualRelink : public MatchingManual
{
  protected:
    void SetUp() override
    {
        MatchingManual::SetUp();
        // Values are chosen so the exchange changes every compared value. b1 moves to y2 (45
        // against 50, 20 against 20) and b2 to y1 (120 against 100, 11 against 10). Both bidder
        // rows start with isBHLBJ 1 and PCJE 9, so a test can see whether the call clears or
        // recomputes them.
        y1 = f.addBillItem(c.division, u"010101001001"_s, {{"ZHDJ", 100.0}, {"GCSL", 10.0}});
        y2 = f.addBillItem(c.division, u"010101002001"_s, {{"ZHDJ", 50.0}, {"GCSL", 20.0}});
        b1 = f.addBillItem(t.division, u"010101001001"_s,
                           {{"ZHDJ", 45.0}, {"GCSL", 20.0}, {"isBHLBJ", 1}, {"PCJE", 9.0}, {"isXGSL", 1}});
        b2 = f.addBillItem(t.division, u"010101002001"_s,
                           {{"ZHDJ", 120.0}, {"GCSL", 11.0}, {"isBHLBJ", 1}, {"PCJE", 9.0}, {"BFB", 0.0}});
        f.setLink(u"FBFX"_s, b1, y1);
        f.setLink(u"FBFX"_s, b2, y2);
    }

    // The current item b1 on control row y1, and the chosen row y2 with b2.
    RelinkSide current() const { return {b1, y1, 100.0, 10.0}; }
    // Each side gives the bidder item, its control item, and that control row's ZHDJ and GCSL as
    // set up above.
    RelinkSide chosen() const { return {b2, y2, 50.0, 20.0}; }

    qint64 y1 = 0, y2 = 0, b1 = 0, b2 = 0;
};

} // namespace

TEST_F(MatchingManualRelink, MainItemModeDescribesBothItemsAgainstTheirNewPartners)
{
    // In MainItems mode the two items swap partners, and BFB, PCJE and isXGSL are recomputed
    // against the new partner, while isBHLBJ keeps its value.
    EXPECT_TRUE(RelinkBillItem(f.db(), RelinkMode::MainItems, current(), chosen()));

    EXPECT_EQ(f.link(u"FBFX"_s, b1), y2);
    EXPECT_DOUBLE_EQ(of(u"FBFX"_s, b1, "BFB").toDouble(), 10.0); // 45 against 50
    // PCJE is price minus control price: 45 − 50 = −5.
    EXPECT_DOUBLE_EQ(of(u"FBFX"_s, b1, "PCJE").toDouble(), -5.0);
    EXPECT_EQ(of(u"FBFX"_s, b1, "isXGSL").toInt(), 0); // 20 = 20
    EXPECT_EQ(of(u"FBFX"_s, b1, "isBHLBJ").toInt(), 1);

    EXPECT_EQ(f.link(u"FBFX"_s, b2), y1);
    EXPECT_DOUBLE_EQ(of(u"FBFX"_s, b2, "BFB").toDouble(), 0.0); // 120 above 100
    // 120 − 100 = 20; BFB is 0 because the price is above the control price.
    EXPECT_DOUBLE_EQ(of(u"FBFX"_s, b2, "PCJE").toDouble(), 20.0);
    EXPECT_EQ(of(u"FBFX"_s, b2, "isXGSL").toInt(), 1); // 11 against 10
}

TEST_F(MatchingManualRelink, UnreasonablePriceModeClearsBothMarks)
{
    // Screen 15 selects UnreasonablePrices and screen 10 selects MainItems.
    EXPECT_EQ(RelinkModeForScreen(15), RelinkMode::UnreasonablePrices);
    EXPECT_EQ(RelinkModeForScreen(10), RelinkMode::MainItems);
    EXPECT_TRUE(RelinkBillItem(f.db(), RelinkModeForScreen(15), current(), chosen()));

    // In this mode isBHLBJ and PCJE end at 0 on both items. The link, BFB and isXGSL are still set
    // as in MainItems.
    for (const qint64 item : {b1, b2}) {
        EXPECT_EQ(of(u"FBFX"_s, item, "isBHLBJ").toInt(), 0);
        EXPECT_DOUBLE_EQ(of(u"FBFX"_s, item, "PCJE").toDouble(), 0.0);
    }
    EXPECT_EQ(f.link(u"FBFX"_s, b1), y2);
    EXPECT_DOUBLE_EQ(of(u"FBFX"_s, b1, "BFB").toDouble(), 10.0);
    EXPECT_EQ(f.link(u"FBFX"_s, b2), y1);
    EXPECT_EQ(of(u"FBFX"_s, b2, "isXGSL").toInt(), 1);
}

TEST_F(MatchingManualRelink, ControlPriceZeroGivesNoDrop)
{
    // The control price is 0 both in the database and in the RelinkSide, so the result holds
    // whichever of the two the call reads; BFB is then 0.
    f.set(u"FBFX"_s, y2, u"ZHDJ"_s, 0.0);
    RelinkSide target = chosen();
    target.controlPrice = 0.0;
    EXPECT_TRUE(RelinkBillItem(f.db(), RelinkMode::MainItems, current(), target));
    EXPECT_DOUBLE_EQ(of(u"FBFX"_s, b1, "BFB").toDouble(), 0.0);
}

TEST_F(MatchingManualRelink, NothingChangesWithoutTwoDifferentBidderItems)
{
    // Null items, the same item on both sides, and a bidder key with no row must each be refused.
    RelinkSide withoutItem = chosen();
    withoutItem.bidderItem = QVariant();
    withoutItem.controlItem = QVariant();
    RelinkSide vanished = current();
    vanished.bidderItem = 999;
    for (const auto& [from, to] : {std::pair{current(), current()}, std::pair{current(), withoutItem},
                                   std::pair{withoutItem, chosen()}, std::pair{vanished, chosen()}}) {
        EXPECT_FALSE(RelinkBillItem(f.db(), RelinkMode::MainItems, from, to));
        EXPECT_EQ(f.link(u"FBFX"_s, b1), y1);
        EXPECT_EQ(f.link(u"FBFX"_s, b2), y2);
        // PCJE still at 9 shows that no recomputation ran either.
        EXPECT_DOUBLE_EQ(of(u"FBFX"_s, b1, "PCJE").toDouble(), 9.0);
    }
}

TEST_F(MatchingManualRelink, TheListFilterGoesBeforeTheOrderingAsABoundValue)
{
    f.set(u"FBFX"_s, b1, u"XMMC"_s, u"挖一般土方"_s);
    f.set(u"FBFX"_s, b2, u"XMMC"_s, u"挖沟槽'土方"_s);
    // The list's ?1 and ?2 are the bidder and the control price, in that order.
    const store::SqlParams params{bidder, f.control()};
    struct Case
    {
        QString column;
        QString text;
        QList<qint64> items;
    };
    // Text is trimmed, so whitespace alone adds no condition and both rows return. The match may
    // cover part of the value (一般 inside 挖一般土方). A quote in the text is matched as a character
    // because the text is bound, not spliced.
    const Case cases[] = {
        {u"B.XMMC"_s, u"  "_s, {b1, b2}}, {u"B.XMMC"_s, u" 一般 "_s, {b1}}, {u"B.XMMC"_s, u"槽'土"_s, {b2}},
        {u"B.XMBM"_s, u"002"_s, {b2}},    {u"B.XMBM"_s, u"土方"_s, {}},
    };
    for (const Case& k : cases) {
        const FilteredStatement filtered = FilterRelinkList(kRelinkList, params, k.column, k.text);
        // The condition must land before ORDER BY, so the statement keeps its ordering.
        EXPECT_TRUE(filtered.sql.trimmed().endsWith(u"ORDER BY Y.QDID"_s)) << filtered.sql.toStdString();
        const store::RowSet rows = f.db().query(filtered.sql, filtered.params);
        QList<qint64> items;
        for (int r = 0; r < rows.count(); ++r)
            items << rows.valueAt(r, u"TQDID"_s).toLongLong();
        EXPECT_EQ(items, k.items) << k.text.toStdString();
    }
    // A column text carrying more than a column name is refused with invalid_argument.
    EXPECT_THROW(FilterRelinkList(kRelinkList, params, u"XMMC; DROP TABLE FBFX"_s, u"x"_s),
                 std::invalid_argument);
    // Without ORDER BY the condition is appended at the end. With no earlier parameters the new
    // one is ?1, joined with a lower-case and.
    const FilteredStatement unordered =
        FilterRelinkList(u"SELECT * FROM FBFX B WHERE 1"_s, {}, u"B.XMBM"_s, u"1"_s);
    EXPECT_EQ(unordered.sql, u"SELECT * FROM FBFX B WHERE 1 and B.XMBM LIKE ?1"_s);
}

TEST_F(MatchingManualRelink, AFailingStatementUndoesTheWholeExchange)
{
    // A trigger stands in for any database error on the chosen item's row. Half an exchange would leave
    // two bidder items on one control item, so the error reaches the user and both links stay.
    f.db().executeScript(u"CREATE TRIGGER refuse BEFORE UPDATE ON FBFX WHEN OLD.QDID = %1 "
                         "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s.arg(b2));

    // The database error reaches the caller as DatabaseError instead of a false return.
    EXPECT_THROW(RelinkBillItem(f.db(), RelinkMode::MainItems, current(), chosen()), store::DatabaseError);

    // Both links are as before and no transaction is left open, so whatever the exchange had
    // written was rolled back together with the failing update.
    EXPECT_EQ(f.link(u"FBFX"_s, b1), y1);
    EXPECT_EQ(f.link(u"FBFX"_s, b2), y2);
    EXPECT_FALSE(f.db().inTransaction());
}
