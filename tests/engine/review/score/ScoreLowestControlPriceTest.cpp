/*
 * Tests ComputeLowestControlPrice, which lowers the control price by K percent and rounds to whole
 * units, halves away from zero. The result is returned, written to PARAM.lowestKZJ with K, and
 * kept in params.param. For example, 999,999.99 × 0.92 = 919,999.99 rounds to 920,000, and
 * 1,000,001 × 0.5 = 500,000.5 becomes 500,001. Bids below the limit are then rejected and reserves
 * ranked again. Without a control price the call throws and writes nothing.
 */
#include "ParamNames.h"
#include "ScoreFixture.h"

#include "core/EngineError.h"
#include "review/score/LowestControlPrice.h"
#include "review/status/RejectionCode.h"
#include "review/status/Reserves.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::review;
using namespace bidreview::scoretest;

namespace {

struct LowestCase
{
    const char* label;
    double controlPrice;
    double k;
    double lowest;
};
BIDREVIEW_PRINT_CASE_LABEL(LowestCase);

class ScoreLowestControlPrice : public ::testing::TestWithParam<LowestCase>
{
};

} // namespace

TEST_P(ScoreLowestControlPrice, IsTheControlPriceLoweredByKInWholeUnits)
{
    const LowestCase& c = GetParam();
    ScoreFixture f(c.controlPrice);

    // Exact double equality works here because each expected value is a whole number.
    EXPECT_EQ(ComputeLowestControlPrice(f.db(), f.params, c.k), c.lowest);

    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT lowestKZJ FROM PARAM")).toDouble(), c.lowest);
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT K FROM PARAM")).toDouble(), c.k);
    EXPECT_EQ(f.params.param.lowestControlPrice, c.lowest);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreLowestControlPrice,
    ::testing::Values(LowestCase{"K 8 on 1,000,000", 1000000, 8, 920000},
                      // Half-to-even would give 500000.
                      LowestCase{"a half unit rounds away from zero", 1000001, 50, 500001},
                      LowestCase{"cents round to the unit", 999999.99, 8, 920000},
                      LowestCase{"K 0 keeps the control price rounded", 1000000.4, 0, 1000000}),
    bidreview::test::NameFromLabel());

TEST(ScoreLowestControlPriceLimits, RejectsBidsBelowItAndRanksTheReservesAgain)
{
    ScoreFixture f;
    // Nine bids are placed: one a cent under the 920,000 limit, one at it and seven above it.
    // Ranking first turns two of them into reserves.
    const qint64 justBelow = f.addBidder(919999.99);
    const qint64 atLimit = f.addBidder(920000.0);
    for (int i = 0; i < 7; ++i)
        f.addBidder(930000.0 + i * 1000);
    RankReserves(f.db());
    ASSERT_EQ(f.withCode(RejectionCode::Reserve).size(), 2);

    ComputeLowestControlPrice(f.db(), f.params, 8);

    // Only the bid strictly below the limit is rejected; a bid equal to the limit stays in review.
    EXPECT_EQ(f.code(justBelow), RejectionCode::Registration);
    EXPECT_EQ(f.code(atLimit), RejectionCode::InReview);
    // The limits put both reserves back in review; only the ranking keeps seven there.
    EXPECT_EQ(f.withCode(RejectionCode::InReview).size(), 7);
    EXPECT_EQ(f.withCode(RejectionCode::Reserve).size(), 1);
}

TEST(ScoreLowestControlPriceLimits, WithoutAControlPriceNothingIsWritten)
{
    ScoreFixture f;
    const qint64 bidder = f.addBidder(500000.0);
    // Nulls the control row's GCZJ. The call must throw before touching PARAM, the bidder's code
    // or params.param.k.
    f.set(f.control(), QStringLiteral("GCZJ"), QVariant());

    EXPECT_THROW(ComputeLowestControlPrice(f.db(), f.params, 8), core::EngineError);

    EXPECT_TRUE(f.db().scalar(QStringLiteral("SELECT lowestKZJ FROM PARAM")).isNull());
    EXPECT_EQ(f.code(bidder), RejectionCode::InReview);
    EXPECT_FALSE(f.params.param.k.has_value());
}
