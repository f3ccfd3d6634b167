/*
 * Checks that CountConformityDifferences writes six difference counters into a bidder's TBR row.
 * Each parameter case picks one fixture bidder and a reviewBlankCodeItems setting, counts over a
 * fresh fixture, and compares every column. Two further tests pass a single bidder id: one shows
 * the other bidders' rows stay untouched, the other sets a link by hand across divisions and
 * checks both the counters and the rows ComparisonQuery returns.
 */
#include "review/conformity/ConformityCounts.h"
#include "ParamNames.h"
#include "review/ReviewFixture.h"
#include "review/conformity/ConformityLists.h"
#include "store/RowSet.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::reviewtest;

namespace {

// Chooses which of the fixture's bidder ids a case reads.
enum class Bidder { Clean, Changed, Negative };

struct CountCase
{
    const char* label;
    Bidder bidder;
    // Copied into the context before counting. For the changed bidder, turning it on raises
    // LostFBFXCount from 1 to 2 because a missing item without a code is then counted.
    bool reviewBlankCodeItems;
    // AddFBFXCount, AddCSXMCount, LostFBFXCount, LostCSXMCount, ErrorFBFXCount, ErrorCSXMCount
    std::array<int, 6> counts;
};
BIDREVIEW_PRINT_CASE_LABEL(CountCase);

// Same order as CountCase::counts, so index i pairs a column with its expected value.
const char* const kColumns[] = {"AddFBFXCount",  "AddCSXMCount",   "LostFBFXCount",
                                "LostCSXMCount", "ErrorFBFXCount", "ErrorCSXMCount"};

// The final return 0 is reached only for a value outside the enum.
qint64 IdOf(const ReviewProject& ids, Bidder bidder)
{
    switch (bidder) {
    case Bidder::Clean:
        return ids.clean;
    case Bidder::Changed:
        return ids.changed;
    case Bidder::Negative:
        return ids.negative;
    }
    return 0;
}

class ConformityCounts : public ::testing::TestWithParam<CountCase>
{
};

TEST_P(ConformityCounts, AreWrittenToTheBidderRow)
{
    ReviewFixture f;
    review::ReviewContext context = f.context();
    // The setting is changed on a local copy of the context, so the fixture's own context is not
    // altered.
    context.reviewBlankCodeItems = GetParam().reviewBlankCodeItems;
    review::CountConformityDifferences(f.db(), context);
    const qint64 bidder = IdOf(f.ids(), GetParam().bidder);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(f.tbr(bidder, QLatin1String(kColumns[i])).toInt(), GetParam().counts[i]) << kColumns[i];
}

INSTANTIATE_TEST_SUITE_P(
    Review, ConformityCounts,
    ::testing::Values(
        CountCase{"bid priced as issued has no difference", Bidder::Clean, false, {0, 0, 0, 0, 0, 0}},
        CountCase{"blank code item priced as issued is no difference either",
                  Bidder::Clean,
                  true,
                  {0, 0, 0, 0, 0, 0}},
        CountCase{"extra missing and changed items", Bidder::Changed, false, {1, 1, 1, 1, 2, 0}},
        CountCase{"missing item without code counts when such items are reviewed",
                  Bidder::Changed,
                  true,
                  {1, 1, 2, 1, 2, 0}},
        CountCase{
            "negative prices are no conformity difference", Bidder::Negative, false, {0, 0, 0, 0, 0, 0}}),
    test::NameFromLabel{});

TEST(ConformityCountsOf, OneBidderLeavesTheOthersAlone)
{
    ReviewFixture f;
    // Passing a bidder id limits the count to that bidder. The clean bidder's counter is still
    // NULL, which shows nothing was written to its row.
    review::CountConformityDifferences(f.db(), f.context(), f.ids().changed);
    EXPECT_EQ(f.tbr(f.ids().changed, QStringLiteral("ErrorFBFXCount")).toInt(), 2);
    EXPECT_TRUE(f.tbr(f.ids().clean, QStringLiteral("ErrorFBFXCount")).isNull());
}

TEST(ConformityCountsOf, ItemLinkedByHandIntoAnotherDivisionIsNeitherExtraNorCompared)
{
    ReviewFixture f;
    const qint64 extra = f.key(QStringLiteral("FBFX"), f.ids().changed, QStringLiteral("挖沟槽土方"));
    const qint64 brickwork = f.key(QStringLiteral("FBFX"), f.ids().control, QStringLiteral("砖基础"));
    // Links the extra 挖沟槽土方 to the control 砖基础, which lies in another division, by writing DYID
    // directly.
    f.db().execute(QStringLiteral("UPDATE FBFX SET DYID=?1 WHERE QDID=?2"), {brickwork, extra});
    review::CountConformityDifferences(f.db(), f.context(), f.ids().changed);
    // Once linked, the row is not extra, and 砖基础 is not missing either.
    EXPECT_EQ(f.tbr(f.ids().changed, QStringLiteral("AddFBFXCount")).toInt(), 0);
    EXPECT_EQ(f.tbr(f.ids().changed, QStringLiteral("LostFBFXCount")).toInt(), 0);
    const review::BoundSql query = review::ComparisonQuery(review::ItemTable::BillItems, f.context(),
                                                           f.ids().changed, {}, review::ComparisonView::All);
    store::RowSet pairs = f.db().query(query.sql, query.params);
    for (; !pairs.atEnd(); pairs.next())
        EXPECT_NE(pairs.value(QStringLiteral("t.QDID")).toLongLong(), extra);
    EXPECT_EQ(pairs.count(), 2);
}

} // namespace
