/*
 * Tests BoxFiguresOf, which turns a list of values into box-plot figures, or nothing when the list
 * is empty. Also tests DeviationsByBidder, which turns a price comparison into each bidder's
 * percent deviations from the control price.
 */
#include "analysis/ChartData.h"
#include "ParamNames.h"
#include "analysis/PriceComparison.h"

#include <gtest/gtest.h>

using namespace bidreview::analysis;

namespace {

struct BoxCase
{
    const char* label;
    QList<double> values;
    BoxFigures expected;
};
BIDREVIEW_PRINT_CASE_LABEL(BoxCase);

} // namespace

class ChartDataBoxFigures : public ::testing::TestWithParam<BoxCase>
{
};

TEST_P(ChartDataBoxFigures, GivesTheFiveFiguresOfTheBoxPlot)
{
    const BoxCase& c = GetParam();
    // For {4, 100, 1, 3, 2, 5}, sorted and n = 6: Q1 at position 1.25 is 2 + 0.25 = 2.25, the
    // median at 2.5 is 3.5, and Q3 at 3.75 is 4.75. The IQR of 2.5 sets limits of -1.5 and 8.5, so
    // the whiskers are 1 and 5.
    const std::optional<BoxFigures> box = BoxFiguresOf(c.values);
    ASSERT_TRUE(box.has_value());
    EXPECT_DOUBLE_EQ(box->lowerWhisker, c.expected.lowerWhisker);
    EXPECT_DOUBLE_EQ(box->lowerQuartile, c.expected.lowerQuartile);
    EXPECT_DOUBLE_EQ(box->median, c.expected.median);
    EXPECT_DOUBLE_EQ(box->upperQuartile, c.expected.upperQuartile);
    EXPECT_DOUBLE_EQ(box->upperWhisker, c.expected.upperWhisker);
    // The last figure of each case is 1 where 100 lies beyond the limit and 0 otherwise.
    EXPECT_EQ(box->outliers, c.expected.outliers);
}

// Quartiles interpolate between the sorted values (positions q x (n - 1)); whiskers stop at the last
// value within 1.5 IQR, so 100 in the second case is an outlier: Q1 2.25, Q3 4.75, limit 8.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartDataBoxFigures,
    ::testing::Values(BoxCase{"OneValue", {5}, {5, 5, 5, 5, 5, 0}},
                      BoxCase{"UnsortedWithAnOutlier", {4, 100, 1, 3, 2, 5}, {1, 2.25, 3.5, 4.75, 5, 1}},
                      BoxCase{"OddCount", {-10, 0, 10, 20, 30}, {-10, 0, 10, 20, 30, 0}}),
    bidreview::test::NameFromLabel());

TEST(ChartDataBoxFigures, HasNothingToDrawWithoutValues)
{
    // An empty list yields no figures at all rather than zeros.
    EXPECT_FALSE(BoxFiguresOf({}).has_value());
}

TEST(ChartDataDeviations, TakesEachBidderPricesAgainstTheControlPriceAndSkipsTheUnpriced)
{
    PriceComparison comparison;
    comparison.bidders = {{1, QStringLiteral("甲"), 0}, {2, QStringLiteral("乙"), 0}};
    ComparisonRow priced;
    priced.control = 100;
    priced.prices = {110.0, 90.0};
    ComparisonRow half;
    half.control = 50;
    half.prices = {std::nullopt, 25.0};
    ComparisonRow noControl;
    noControl.prices = {10.0, 10.0};
    comparison.rows = {priced, half, noControl};

    const QList<BidderDeviations> deviations = DeviationsByBidder(comparison);
    ASSERT_EQ(deviations.size(), 2);
    EXPECT_EQ(deviations[0].name, QStringLiteral("甲"));
    // Deviation is (price - control) / control in percent: 110 against 100 gives 10, 90 gives -10,
    // and 25 against 50 gives -50. 甲's missing price and the row without a control add nothing.
    EXPECT_EQ(deviations[0].percents, (QList<double>{10}));
    EXPECT_EQ(deviations[1].percents, (QList<double>{-10, -50}));
}
