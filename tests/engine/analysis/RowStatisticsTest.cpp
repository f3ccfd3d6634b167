/*
 * Tests three row helpers with hand-worked tables. ComputeRowStatistics summarises a row's priced
 * cells, and ZScore measures one bidder's cell against the others who priced. DeviationPercent
 * compares a price with the control price. Empty optionals are skipped, and kNone in an expected
 * column means the result must be absent.
 */
#include "analysis/RowStatistics.h"
#include "ParamNames.h"

#include <gtest/gtest.h>

using namespace bidreview;
using analysis::ComputeRowStatistics;
using Prices = QList<std::optional<double>>;

namespace {

constexpr double kNone = -999; // stands for "no value" in the tables below

// Expected summary of one row; cv holds kNone when the row should have no cv.
struct StatisticsCase
{
    const char* label;
    Prices prices;
    int count;
    double min, max, mean, median, sd, cv;
};
BIDREVIEW_PRINT_CASE_LABEL(StatisticsCase);

class RowStatisticsOf : public ::testing::TestWithParam<StatisticsCase>
{
};

TEST_P(RowStatisticsOf, SummarisesThePricedCells)
{
    const StatisticsCase& c = GetParam();
    const analysis::RowStatistics stats = ComputeRowStatistics(c.prices);
    EXPECT_EQ(stats.count, c.count);
    EXPECT_NEAR(stats.min, c.min, 1e-9);
    EXPECT_NEAR(stats.max, c.max, 1e-9);
    EXPECT_NEAR(stats.mean, c.mean, 1e-9);
    EXPECT_NEAR(stats.median, c.median, 1e-9);
    // sd and cv get a looser tolerance because their expected values are rounded to six places.
    EXPECT_NEAR(stats.sd, c.sd, 1e-6);
    if (c.cv == kNone)
        EXPECT_FALSE(stats.cv);
    else
        EXPECT_NEAR(stats.cv.value_or(kNone), c.cv, 1e-6);
}

// 10, 12, 14, 20: mean 14, squares 16+4+0+36 = 56, population sd √(56/4) = √14 = 3.741657,
// cv 3.741657/14; the median of an even count is the mean of the two middle prices.
INSTANTIATE_TEST_SUITE_P(
    Analysis, RowStatisticsOf,
    ::testing::Values(
        StatisticsCase{"four prices and a bidder without one",
                       {20.0, std::nullopt, 10.0, 14.0, 12.0},
                       4,
                       10,
                       20,
                       14,
                       13,
                       3.741657,
                       0.267261},
        StatisticsCase{
            "odd count takes the middle price", {5.0, 1.0, 3.0}, 3, 1, 5, 3, 3, 1.632993, 0.544331},
        StatisticsCase{"one price has no spread", {7.5}, 1, 7.5, 7.5, 7.5, 7.5, 0, 0},
        StatisticsCase{"no price at all", {std::nullopt, std::nullopt}, 0, 0, 0, 0, 0, 0, kNone},
        StatisticsCase{"a mean of zero has no cv", {-1.0, 1.0}, 2, -1, 1, 0, 0, 1, kNone}),
    test::NameFromLabel());

// column indexes the scored cell within prices, counting empty cells, as the third case's column 4
// shows.
struct ZCase
{
    const char* label;
    Prices prices;
    int column;
    double z;
};
BIDREVIEW_PRINT_CASE_LABEL(ZCase);

class ZScoreOf : public ::testing::TestWithParam<ZCase>
{
};

TEST_P(ZScoreOf, MeasuresTheCellAgainstTheOtherBidders)
{
    const ZCase& c = GetParam();
    // The mean and sd come from the other priced cells only. Fewer than two others, others with no
    // spread, or an empty scored cell give no Z.
    const std::optional<double> z = analysis::ZScore(c.column, c.prices);
    if (c.z == kNone)
        EXPECT_FALSE(z) << *z;
    else
        EXPECT_NEAR(z.value_or(kNone), c.z, 1e-6);
}

// 20 against 10, 12, 14: mean 12, sd √(8/3) = 1.632993, Z = 8/1.632993. 10 against 12, 14, 20: mean
// 46/3, sd √(104/9) = 3.399346, Z = (10 − 46/3)/3.399346.
INSTANTIATE_TEST_SUITE_P(
    Analysis, ZScoreOf,
    ::testing::Values(ZCase{"highest price", {10.0, 12.0, 14.0, 20.0}, 3, 4.898979},
                      ZCase{"lowest price", {10.0, 12.0, 14.0, 20.0}, 0, -1.568929},
                      ZCase{"bidders without a price are not among the others",
                            {10.0, std::nullopt, 12.0, 14.0, 20.0},
                            4,
                            4.898979},
                      ZCase{"one other bidder is too few", {10.0, 20.0, std::nullopt}, 1, kNone},
                      ZCase{"others priced alike have no spread", {10.0, 10.0, 10.0, 30.0}, 3, kNone},
                      ZCase{"a cell without a price", {10.0, 12.0, std::nullopt, 20.0}, 2, kNone}),
    test::NameFromLabel());

// percent is (price − control)/control × 100, so 13.12 against 16.4 is −3.28/16.4 = −20. A control
// of zero or none gives no percent.
struct DeviationCase
{
    const char* label;
    double price;
    std::optional<double> control;
    double percent;
};
BIDREVIEW_PRINT_CASE_LABEL(DeviationCase);

class DeviationPercentOf : public ::testing::TestWithParam<DeviationCase>
{
};

TEST_P(DeviationPercentOf, ComparesWithTheControlPrice)
{
    const DeviationCase& c = GetParam();
    const std::optional<double> percent = analysis::DeviationPercent(c.price, c.control);
    if (c.percent == kNone)
        EXPECT_FALSE(percent);
    else
        EXPECT_NEAR(percent.value_or(kNone), c.percent, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Analysis, DeviationPercentOf,
                         ::testing::Values(DeviationCase{"below the control price", 85, 100.0, -15},
                                           DeviationCase{"a fifth below", 13.12, 16.4, -20},
                                           DeviationCase{"a quarter above", 125, 100.0, 25},
                                           DeviationCase{"control price of zero", 3000, 0.0, kNone},
                                           DeviationCase{"no control price", 10, std::nullopt, kNone}),
                         test::NameFromLabel());

} // namespace
