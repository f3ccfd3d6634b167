/*
 * Tests the benchmark price and the window check. The cases fix the blend at control × K × (1 − C)
 * + average × C. With a control price of 1,000,000, K 0.95 and C 0.4, that is 570,000 + 0.4 ×
 * 900,000 = 930,000. With no counted bid the average is 0, which leaves 570,000. The window check
 * takes bids between 0.88 and 0.92 of the control price, both bounds included.
 */
#include "ParamNames.h"
#include "ScoreFixture.h"

#include "review/score/Benchmark.h"
#include "review/status/RejectionCode.h"

#include <gtest/gtest.h>

#include <vector>

using namespace bidreview;
using namespace bidreview::review;
using namespace bidreview::scoretest;

namespace {

// A bid to add: its total, whether isJZJCalc is set, and its rejection code, which defaults to in
// review.
struct Bid
{
    double total;
    bool counted;
    int code = RejectionCode::InReview;
};

struct BenchmarkCase
{
    const char* label;
    std::vector<Bid> bids;
    double k;
    double c;
    double average;
    double benchmark;
};
BIDREVIEW_PRINT_CASE_LABEL(BenchmarkCase);

class ScoreBenchmarkPrice : public ::testing::TestWithParam<BenchmarkCase>
{
};

struct WindowCase
{
    const char* label;
    double total;
    int code;
    bool inWindow;
    bool counted;
};
BIDREVIEW_PRINT_CASE_LABEL(WindowCase);

class ScoreBenchmarkWindow : public ::testing::TestWithParam<WindowCase>
{
};

} // namespace

// Control price 1,000,000.
TEST_P(ScoreBenchmarkPrice, MixesTheCountedAverageWithTheLoweredControlPrice)
{
    const BenchmarkCase& c = GetParam();
    ScoreFixture f;
    for (const Bid& bid : c.bids) {
        const qint64 bidder = f.addBidder(bid.total, bid.code);
        // isJZJCalc is written after addBidder, so each case decides explicitly whether the bid
        // enters the average.
        f.set(bidder, QStringLiteral("isJZJCalc"), bid.counted ? 1 : 0);
    }
    f.params.benchmarkK = c.k;
    f.params.benchmarkC = c.c;

    const BenchmarkFigures figures = BenchmarkPrice(f.db(), f.params);

    EXPECT_DOUBLE_EQ(figures.average, c.average);
    EXPECT_EQ(figures.controlPrice, 1000000);
    EXPECT_DOUBLE_EQ(figures.price, c.benchmark);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreBenchmarkPrice,
    ::testing::Values(
        BenchmarkCase{"five counted bids averaging 900,000",
                      {{880000, true}, {890000, true}, {900000, true}, {910000, true}, {920000, true}},
                      0.95,
                      0.4,
                      900000,
                      930000},
        BenchmarkCase{"bids not counted are not averaged",
                      {{900000, true}, {500000, false}},
                      0.95,
                      0.4,
                      900000,
                      930000},
        BenchmarkCase{"no counted bidder leaves B x K x (1 - C)", {{900000, false}}, 0.95, 0.4, 0, 570000},
        BenchmarkCase{"a void bid still flagged as counted is left out",
                      {{900000, true}, {500000, true, RejectionCode::VoidBid}},
                      0.95,
                      0.4,
                      900000,
                      930000}),
    bidreview::test::NameFromLabel());

// Control price 1,000,000, window 0.88 to 0.92; every flag set before the check.
TEST_P(ScoreBenchmarkWindow, MarksBidsWithinTheWindowAndCountsThoseNotVoid)
{
    const WindowCase& c = GetParam();
    ScoreFixture f;
    const qint64 bidder = f.addBidder(c.total, c.code);
    // Both flags start at 1, so any false result must come from the check clearing them.
    f.set(bidder, QStringLiteral("isJZJValid"), 1);
    f.set(bidder, QStringLiteral("isJZJCalc"), 1);

    CheckBenchmarkWindow(f.db(), f.params);

    EXPECT_EQ(f.tbr(bidder, QStringLiteral("isJZJValid")).toBool(), c.inWindow);
    EXPECT_EQ(f.tbr(bidder, QStringLiteral("isJZJCalc")).toBool(), c.counted);
}

// Totals of 880,000 and 920,000 sit exactly on the bounds and pass, while a cent outside either
// bound fails. A void bid inside the window stays valid but is not counted, and a bid rejected for
// non-competitive fees is still counted.
INSTANTIATE_TEST_SUITE_P(Cases, ScoreBenchmarkWindow,
                         ::testing::Values(WindowCase{"lower bound included", 880000, 0, true, true},
                                           WindowCase{"upper bound included", 920000, 0, true, true},
                                           WindowCase{"a cent below the window", 879999.99, 0, false, false},
                                           WindowCase{"a cent above the window", 920000.01, 0, false, false},
                                           WindowCase{"void bid inside is valid but not counted", 900000,
                                                      RejectionCode::VoidBid, true, false},
                                           WindowCase{"bid rejected at a review stage still counts", 900000,
                                                      RejectionCode::NonCompetitiveFees, true, true}),
                         bidreview::test::NameFromLabel());

// The control row totals 1,000,000, outside the default window. An upper factor of 1 puts it on
// the inclusive bound, so it becomes valid.
TEST(ScoreBenchmarkWindowBounds, ReachTheControlPriceRowOnlyWhenTheWindowContainsOne)
{
    ScoreFixture f;
    CheckBenchmarkWindow(f.db(), f.params);
    EXPECT_FALSE(f.tbr(f.control(), QStringLiteral("isJZJValid")).toBool());
    f.params.benchmarkUpperFactor = 1;
    CheckBenchmarkWindow(f.db(), f.params);
    EXPECT_TRUE(f.tbr(f.control(), QStringLiteral("isJZJValid")).toBool());
}
