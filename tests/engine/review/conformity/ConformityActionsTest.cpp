/*
 * Exercises the hand actions of the conformity review against the shared ReviewFixture: linking,
 * unlinking, re-marking flags and listing unmatched rows. SetUp runs CountConformityDifferences
 * over the whole fixture before each test, so the counter columns in the bidder rows already hold
 * their values. Each action is then checked by reading those counters back from the changed
 * bidder's TBR row, and some tests also read the item's own flag or link column.
 */
#include "review/ReviewFixture.h"
#include "review/conformity/ConformityCounts.h"
#include "review/conformity/ConformityFlags.h"
#include "review/conformity/ConformityLinks.h"
#include "review/conformity/ConformityLists.h"
#include "store/RowSet.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::review;
using namespace bidreview::reviewtest;

namespace {

class ConformityActions : public ::testing::Test
{
  protected:
    // Counting first gives every test a known starting point, so a changed counter can only come
    // from the action under test.
    void SetUp() override { CountConformityDifferences(f.db(), f.context()); }

    // Looks up the key of the row in the given table that belongs to owner and carries that name.
    qint64 key(const QString& table, qint64 owner, const QString& name) { return f.key(table, owner, name); }
    // Reads one counter column of the changed bidder's TBR row as an int.
    int count(const char* column) { return f.tbr(f.ids().changed, QLatin1String(column)).toInt(); }

    ReviewFixture f;
};

// The bidder's 垂直运输费 is an extra row and the issued 垂直运输 a missing one. Linking them leaves no
// extra and no missing measure item, and the name difference is flagged in isXMTZDiff and counted
// once as a changed item.
TEST_F(ConformityActions, ManualLinkOfARenamedMeasureItemShowsTheNameChange)
{
    const qint64 renamed = key(QStringLiteral("DECS"), f.ids().changed, QStringLiteral("垂直运输费"));
    const qint64 issued = key(QStringLiteral("DECS"), f.ids().control, QStringLiteral("垂直运输"));
    ASSERT_TRUE(
        LinkConformityItem(f.db(), f.context(), ItemTable::MeasureItems, f.ids().changed, renamed, issued));
    EXPECT_EQ(f.value(QStringLiteral("DECS"), QStringLiteral("CSID"), renamed, QStringLiteral("isXMTZDiff"))
                  .toInt(),
              1);
    EXPECT_EQ(count("AddCSXMCount"), 0);
    EXPECT_EQ(count("LostCSXMCount"), 0);
    EXPECT_EQ(count("ErrorCSXMCount"), 1);
}

// A key of 0 means nothing is selected on that side. Both calls return false, DYID stays 0, and
// the extra bill item still counts as one extra.
TEST_F(ConformityActions, ManualLinkWithNothingSelectedOnOneSideWritesNothing)
{
    const qint64 extra = key(QStringLiteral("FBFX"), f.ids().changed, QStringLiteral("挖沟槽土方"));
    const qint64 brickwork = key(QStringLiteral("FBFX"), f.ids().control, QStringLiteral("砖基础"));
    EXPECT_FALSE(LinkConformityItem(f.db(), f.context(), ItemTable::BillItems, f.ids().changed, extra, 0));
    EXPECT_FALSE(
        LinkConformityItem(f.db(), f.context(), ItemTable::BillItems, f.ids().changed, 0, brickwork));
    EXPECT_EQ(
        f.value(QStringLiteral("FBFX"), QStringLiteral("QDID"), extra, QStringLiteral("DYID")).toLongLong(),
        0);
    EXPECT_EQ(count("AddFBFXCount"), 1);
}

// Unlinking 平整场地 makes it an extra row and leaves its control row missing, so both of these counts
// rise to 2. Its isXGSL flag stays set and ErrorFBFXCount stays at 2.
TEST_F(ConformityActions, UnlinkKeepsTheFlagsAndCountsTheRowAsExtra)
{
    const qint64 levelled = key(QStringLiteral("FBFX"), f.ids().changed, QStringLiteral("平整场地"));
    EXPECT_EQ(UnlinkConformityItems(f.db(), f.context(), ItemTable::BillItems, f.ids().changed, {levelled}),
              1);
    EXPECT_EQ(
        f.value(QStringLiteral("FBFX"), QStringLiteral("QDID"), levelled, QStringLiteral("isXGSL")).toInt(),
        1);
    EXPECT_EQ(count("AddFBFXCount"), 2);
    EXPECT_EQ(count("LostFBFXCount"), 2);
    EXPECT_EQ(count("ErrorFBFXCount"), 2);
}

// Clearing ChangedQuantity by hand drops the changed count from 2 to 1. RemarkConformityItems then
// sets the flags again from the data, so isXGSL is 1 and the count is back at 2.
TEST_F(ConformityActions, RemarkOverwritesATickSetByHand)
{
    const qint64 levelled = key(QStringLiteral("FBFX"), f.ids().changed, QStringLiteral("平整场地"));
    ASSERT_TRUE(SetConformityFlag(f.db(), f.context(), ItemTable::BillItems, levelled,
                                  ConformityFlag::ChangedQuantity, false));
    EXPECT_EQ(count("ErrorFBFXCount"), 1);
    RemarkConformityItems(f.db(), f.context(), ItemTable::BillItems, f.ids().changed);
    EXPECT_EQ(
        f.value(QStringLiteral("FBFX"), QStringLiteral("QDID"), levelled, QStringLiteral("isXGSL")).toInt(),
        1);
    EXPECT_EQ(count("ErrorFBFXCount"), 2);
}

// Divisions are named by the control's FB rows even when bidder rows are listed. The extra bidder
// row falls under 土石方工程 and the unmatched control row under 砌筑工程, so each list has one row in one
// division and none in the other.
TEST_F(ConformityActions, UnmatchedListsFollowTheSelectedDivision)
{
    const ReviewNode masonry{NodeLevel::Division,
                             key(QStringLiteral("FB"), f.ids().control, QStringLiteral("砌筑工程"))};
    const ReviewNode earthworks{NodeLevel::Division,
                                key(QStringLiteral("FB"), f.ids().control, QStringLiteral("土石方工程"))};
    // Runs the bound statement with its parameters and returns the number of result rows.
    const auto rows = [&](const BoundSql& query) { return f.db().query(query.sql, query.params).count(); };
    const qint64 changed = f.ids().changed;
    EXPECT_EQ(rows(UnmatchedBidderRowsQuery(ItemTable::BillItems, f.context(), changed, earthworks)), 1);
    EXPECT_EQ(rows(UnmatchedBidderRowsQuery(ItemTable::BillItems, f.context(), changed, masonry)), 0);
    EXPECT_EQ(rows(UnmatchedControlRowsQuery(ItemTable::BillItems, f.context(), changed, masonry)), 1);
    EXPECT_EQ(rows(UnmatchedControlRowsQuery(ItemTable::BillItems, f.context(), changed, earthworks)), 0);
}

} // namespace
