/*
 * Checks the seven difference counters that CountFeeDifferences, CountOtherItemDifferences and
 * CountServiceFeeDifferences write on each bidder's TBR row, with one expected array per fixture
 * bidder. It also checks that a differing tax rate counts once.
 */
#include "review/fees/FeeCounts.h"
#include "ParamNames.h"
#include "review/ReviewFixture.h"

#include <gtest/gtest.h>

#include <array>

using namespace bidreview;
using namespace bidreview::reviewtest;

namespace {

enum class Bidder { Clean, Changed, Negative };

struct FeeCase
{
    const char* label;
    Bidder bidder;
    // gfsjAddCount, gfsjLostCount, gfsjErrorCount, clgzfyljAddCount, clgzfyljLostCount,
    // clgzfyljErrorCount, zcbfwfErrorCount
    std::array<int, 7> counts;
};
BIDREVIEW_PRINT_CASE_LABEL(FeeCase);

// Same order as FeeCase::counts, so index i names the column compared with counts[i].
const char* const kColumns[] = {"gfsjAddCount",     "gfsjLostCount",     "gfsjErrorCount",
                                "clgzfyljAddCount", "clgzfyljLostCount", "clgzfyljErrorCount",
                                "zcbfwfErrorCount"};

qint64 IdOf(const ReviewProject& ids, Bidder bidder)
{
    return bidder == Bidder::Clean ? ids.clean : bidder == Bidder::Changed ? ids.changed : ids.negative;
}

class FeeCounts : public ::testing::TestWithParam<FeeCase>
{
};

TEST_P(FeeCounts, AreWrittenToTheBidderRow)
{
    ReviewFixture f;
    // The three counts run without a bidder argument, and the case parameter only picks which row
    // is read afterwards.
    review::CountFeeDifferences(f.db(), f.context());
    review::CountOtherItemDifferences(f.db(), f.context());
    review::CountServiceFeeDifferences(f.db(), f.context());
    const qint64 bidder = IdOf(f.ids(), GetParam().bidder);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(f.tbr(bidder, QLatin1String(kColumns[i])).toInt(), GetParam().counts[i]) << kColumns[i];
}

INSTANTIATE_TEST_SUITE_P(
    Review, FeeCounts,
    ::testing::Values(FeeCase{"fees and other items as issued", Bidder::Clean, {0, 0, 0, 0, 0, 0, 0}},
                      FeeCase{"no other items at all: the service fee counts only on its own",
                              Bidder::Changed,
                              {0, 0, 0, 0, 1, 0, 1}},
                      FeeCase{"rate tax and amount differ, fees added and left out",
                              Bidder::Negative,
                              {1, 1, 2, 1, 0, 1, 0}}),
    test::NameFromLabel{});

TEST(FeeCountsOf, TaxRateCountsOncePerUnitProjectWhereItDiffers)
{
    ReviewFixture f;
    review::CountFeeDifferences(f.db(), f.context(), f.ids().negative);
    const int withTax = f.tbr(f.ids().negative, QStringLiteral("gfsjErrorCount")).toInt();
    // Giving every DWGCF row of the negative bidder the rate 9 must remove exactly one error, so
    // the differing tax rate counted once and not once per row.
    f.db().execute(QStringLiteral("UPDATE DWGCF SET FL=9 WHERE TBRID=?1"), {f.ids().negative});
    review::CountFeeDifferences(f.db(), f.context(), f.ids().negative);
    EXPECT_EQ(f.tbr(f.ids().negative, QStringLiteral("gfsjErrorCount")).toInt(), withTax - 1);
}

} // namespace
