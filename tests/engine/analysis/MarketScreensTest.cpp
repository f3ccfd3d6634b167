/*
 * Checks ComputeMarketScreens against hand-worked bid totals. Each case gives the totals in any
 * order, the expected coefficient of variation and relative distance (or none), and whether each
 * screen flags them. The bidder count must equal the number of totals given.
 */
#include "analysis/MarketScreens.h"
#include "ParamNames.h"

#include <gtest/gtest.h>

using namespace bidreview;

namespace {

struct ScreenCase
{
    const char* label;
    QList<double> totals;
    std::optional<double> cv, relativeDistance;
    bool cvSuspicious, rdSuspicious;
};

BIDREVIEW_PRINT_CASE_LABEL(ScreenCase);

class MarketScreensTest : public ::testing::TestWithParam<ScreenCase>
{
};

// ASSERT returns from this helper when presence differs, so *actual is never read when it is
// empty; present values must agree to 1e-5.
void ExpectNear(std::optional<double> actual, std::optional<double> expected)
{
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (expected) {
        EXPECT_NEAR(*actual, *expected, 1e-5);
    }
}

// Sample standard deviations: {100,110,120,130} has sd sqrt(500/3) = 12.90994 around 115; its losing
// bids {110,120,130} have sd 10. {100,108,109,110}: sd sqrt(62.75/3) = 4.57347 around 106.75; the
// losing bids' sd is 1. {90,100,100}: sd sqrt(66.67/2) = 5.7735 around 96.67.
TEST_P(MarketScreensTest, ComputesAndFlagsTheScreens)
{
    const ScreenCase& c = GetParam();
    const analysis::MarketScreens screens = analysis::ComputeMarketScreens(c.totals);
    EXPECT_EQ(screens.bidders, c.totals.size());
    ExpectNear(screens.cv, c.cv);
    ExpectNear(screens.relativeDistance, c.relativeDistance);
    EXPECT_EQ(screens.cvSuspicious, c.cvSuspicious);
    EXPECT_EQ(screens.rdSuspicious, c.rdSuspicious);
}

// From the deviations above: the cv is sd over mean, so 12.90994/115 = 0.11226. The relative
// distance is the winner's gap over the losing bids' sd, so (110 − 100)/10 = 1 and (108 − 100)/1 =
// 8. The losing bids {100,100} have sd 0, and a single losing bid has no spread, so both give
// none.
INSTANTIATE_TEST_SUITE_P(
    Totals, MarketScreensTest,
    ::testing::Values(
        ScreenCase{"spread bids, the gap to the winner like the others",
                   {130, 100, 120, 110},
                   0.1122604,
                   1.0,
                   false,
                   false},
        ScreenCase{
            "bunched cover bids far above the winner", {108, 100, 110, 109}, 0.0428428, 8.0, true, true},
        ScreenCase{
            "two bids have no spread of losing bids", {100, 120}, 0.1285649, std::nullopt, false, false},
        ScreenCase{"losing bids all alike", {90, 100, 100}, 0.0597259, std::nullopt, true, false},
        ScreenCase{"one bid", {100}, std::nullopt, std::nullopt, false, false}),
    bidreview::test::NameFromLabel());

} // namespace
