/*
 * Checks that counting material findings writes each bidder's total into TBR.clerrCount. Each case
 * picks a bidder and sets whether unmatched main materials are counted. Counting one bidder leaves
 * the other bidders' cells null. SetShowUnmatchedMaterials updates both parameter copies, stores
 * the switch and recounts every bidder.
 */
#include "review/materials/MaterialCounts.h"
#include "ParamNames.h"
#include "review/ReviewFixture.h"
#include "store/EvaluationParameterStore.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::reviewtest;

namespace {

enum class Bidder { Clean, Changed, Negative };

struct MaterialCase
{
    const char* label;
    Bidder bidder;
    bool countUnmatched;
    int findings;
};
BIDREVIEW_PRINT_CASE_LABEL(MaterialCase);

// Maps the case's bidder to its fixture id; any value other than Clean and Changed yields the
// negative bidder.
qint64 IdOf(const ReviewProject& ids, Bidder bidder)
{
    return bidder == Bidder::Clean ? ids.clean : bidder == Bidder::Changed ? ids.changed : ids.negative;
}

class MaterialCounts : public ::testing::TestWithParam<MaterialCase>
{
};

TEST_P(MaterialCounts, AreWrittenToClerrCount)
{
    ReviewFixture f;
    review::ReviewContext context = f.context();
    context.parameters.showUnmatchedMaterials = GetParam().countUnmatched;
    review::CountMaterialFindings(f.db(), context);
    EXPECT_EQ(f.tbr(IdOf(f.ids(), GetParam().bidder), QStringLiteral("clerrCount")).toInt(),
              GetParam().findings);
}

// For 乙 the switch alone moves the count from 1 to 2, because the one unmatched main material adds
// a single finding.
INSTANTIATE_TEST_SUITE_P(
    Review, MaterialCounts,
    ::testing::Values(
        MaterialCase{"priced as issued", Bidder::Clean, true, 0},
        MaterialCase{
            "exactly at the threshold counts just below does not and a control price of 0 is no drop",
            Bidder::Changed, false, 1},
        MaterialCase{"an unmatched main material counts once when asked", Bidder::Changed, true, 2},
        MaterialCase{"two resources on one main material count each labour never", Bidder::Negative, false,
                     2}),
    test::NameFromLabel{});

TEST(MaterialCountsOf, OneBidderLeavesTheOthersAlone)
{
    ReviewFixture f;
    review::CountMaterialFindings(f.db(), f.context(), f.ids().negative);
    EXPECT_EQ(f.tbr(f.ids().negative, QStringLiteral("clerrCount")).toInt(), 2);
    // The other bidder's cell stays null rather than 0, which shows the call for one bidder writes
    // no other row.
    EXPECT_TRUE(f.tbr(f.ids().changed, QStringLiteral("clerrCount")).isNull());
}

TEST(MaterialCountsOf, TheUnmatchedSwitchIsStoredAndRecountsEveryBidder)
{
    ReviewFixture f;
    core::EvaluationParameters parameters;
    review::ReviewContext context = f.context();
    // Takes both the caller's parameters and the context's copy; the test checks both, then
    // reloads from the database to see the stored value.
    review::SetShowUnmatchedMaterials(f.db(), parameters, context, true);
    EXPECT_TRUE(parameters.showUnmatchedMaterials);
    EXPECT_TRUE(context.parameters.showUnmatchedMaterials);
    core::EvaluationParameters stored;
    store::LoadEvaluationParameters(f.db(), stored);
    EXPECT_TRUE(stored.showUnmatchedMaterials);
    EXPECT_EQ(f.tbr(f.ids().changed, QStringLiteral("clerrCount")).toInt(), 2);
}

} // namespace
