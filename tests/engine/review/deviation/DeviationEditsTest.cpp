/*
 * Checks the deviation edits on the shared review fixture: saving the other-item deviation from a
 * typed expression, refusing a bond coefficient that is not a plain number, and calculating the
 * risk deposit for the bidders the grid lists. Each test builds its own ReviewFixture, writes TBR
 * columns directly to set up the state, calls the review function and reads the result back from
 * TBR and PARAM, so no test depends on another.
 */
#include "review/deviation/DeviationEdits.h"
#include "ParamNames.h"
#include "core/EngineError.h"
#include "core/EvaluationParameters.h"
#include "review/ReviewFixture.h"
#include "store/EvaluationParameterStore.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace Qt::StringLiterals;

namespace {

// The expression is evaluated before anything is stored: "100*3" returns 300, sets the flag and
// lands in QTPCJE. "abc" throws, and the earlier 300 is still there afterwards. For the control
// price the call stores nothing.
TEST(DeviationOtherItems, StoreWhatAnExpressionGivesAndRefuseWhatDoesNotEvaluate)
{
    reviewtest::ReviewFixture f;
    const qint64 clean = f.ids().clean;
    bool stored = false;
    EXPECT_DOUBLE_EQ(review::SaveOtherDeviation(f.db(), clean, u"100*3"_s, &stored), 300);
    EXPECT_TRUE(stored);
    EXPECT_DOUBLE_EQ(f.tbr(clean, u"QTPCJE"_s).toDouble(), 300);
    try {
        review::SaveOtherDeviation(f.db(), clean, u"abc"_s);
        ADD_FAILURE() << "abc was stored";
    } catch (const core::EngineError& error) {
        EXPECT_EQ(error.message(), u"计算式有错，请检查更正！"_s);
    }
    EXPECT_DOUBLE_EQ(f.tbr(clean, u"QTPCJE"_s).toDouble(), 300);
    review::SaveOtherDeviation(f.db(), f.ids().control, u"5"_s, &stored);
    EXPECT_FALSE(stored) << "the control price has no deviation";
}

struct CoefficientCase
{
    const char* label;
    const char16_t* typed;
};
BIDREVIEW_PRINT_CASE_LABEL(CoefficientCase);

class DeviationCoefficient : public ::testing::TestWithParam<CoefficientCase>
{
};

// The coefficient goes into the statements as a bound number: a name, a quote or a blank are refused
// with a message before anything is written.
TEST_P(DeviationCoefficient, ThatIsNoNumberChangesNothing)
{
    reviewtest::ReviewFixture f;
    core::EvaluationParameters params;
    // Known deviations and a deposit of 7 on each row with IsYSZJ=0, so that any write by the
    // refused call would show.
    f.db().execute(u"UPDATE TBR SET XMCSPCJE=100, BZJPCJE=7 WHERE IsYSZJ=0"_s);
    const QVariant bond = f.db().scalar(u"SELECT max(BZJXS) FROM PARAM"_s);
    try {
        // Each typed value must throw the shared message. BZJPCJE stays at 7, BZJXS keeps the
        // value read before, and SaveBondCoefficient fails too, leaving the in-memory coefficient
        // at the 5 a fresh EvaluationParameters holds here.
        review::CalculateRiskDeposit(f.db(), params, 0, QString::fromUtf16(GetParam().typed));
        ADD_FAILURE() << "calculated";
    } catch (const core::EngineError& error) {
        EXPECT_EQ(error.message(), QString::fromUtf16(review::kCoefficientNotNumberMessage));
    }
    EXPECT_DOUBLE_EQ(f.tbr(f.ids().clean, u"BZJPCJE"_s).toDouble(), 7);
    EXPECT_EQ(f.db().scalar(u"SELECT max(BZJXS) FROM PARAM"_s), bond);
    EXPECT_FALSE(review::SaveBondCoefficient(f.db(), params, QString::fromUtf16(GetParam().typed)));
    EXPECT_DOUBLE_EQ(params.bidBondCoefficient, 5);
}

INSTANTIATE_TEST_SUITE_P(Review, DeviationCoefficient,
                         ::testing::Values(CoefficientCase{"a column name", u"GCZJ"},
                                           CoefficientCase{"a quote", u"1'"},
                                           CoefficientCase{"nothing", u""}),
                         test::NameFromLabel{});

TEST(DeviationRiskDeposit, IsCalculatedForTheBiddersOfTheGridAndTheCoefficientKept)
{
    reviewtest::ReviewFixture f;
    core::EvaluationParameters params;
    // Worked number: (XMCSPCJE 100 + QTPCJE 20) x 2.5 = 300 for the clean bidder. The padded " 2.5
    // " is accepted, and the changed bidder with FBLX 12 is left at 0.
    f.db().execute(u"UPDATE TBR SET XMCSPCJE=100, QTPCJE=20, BZJPCJE=0 WHERE IsYSZJ=0"_s);
    f.db().execute(u"UPDATE TBR SET FBLX=12 WHERE TBRID=?1"_s, {f.ids().changed});
    review::CalculateRiskDeposit(f.db(), params, 0, u" 2.5 "_s);
    EXPECT_DOUBLE_EQ(f.tbr(f.ids().clean, u"BZJPCJE"_s).toDouble(), 300);
    EXPECT_DOUBLE_EQ(f.tbr(f.ids().changed, u"BZJPCJE"_s).toDouble(), 0) << "rejected before this stage";
    // The coefficient is kept in three places: in PARAM, in what LoadEvaluationParameters reads
    // back, and in the params object passed in.
    EXPECT_DOUBLE_EQ(f.db().scalar(u"SELECT BZJXS FROM PARAM"_s).toDouble(), 2.5);
    core::EvaluationParameters loaded;
    store::LoadEvaluationParameters(f.db(), loaded);
    EXPECT_DOUBLE_EQ(loaded.bidBondCoefficient, 2.5);
    EXPECT_DOUBLE_EQ(params.bidBondCoefficient, 2.5);
}

} // namespace
