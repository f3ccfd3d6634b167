/*
 * Checks ComputeScores: the benchmark it reports and shows, and the QValue and Score it writes
 * into each bidder's TBR row. The parameterised cases fix the benchmark at 930,000 and vary the
 * total and the period and quality part scores. The other tests cover a zero benchmark, cent
 * rounding of the shown benchmark, and the edit helpers of ScoreEdits, whose writes reach Score
 * only when ComputeScores runs again.
 */
#include "ParamNames.h"
#include "ScoreFixture.h"

#include "core/EngineError.h"
#include "review/score/ScoreEdits.h"
#include "review/score/Scores.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::review;
using namespace bidreview::scoretest;

namespace {

// One case: the total, the two part scores as stored (null for empty), their full scores, then the
// Q expected in QValue and the expected Score.
struct ScoreCase
{
    const char* label;
    double total;
    QVariant periodScore;
    QVariant qualityScore;
    double fullPeriod;
    double fullQuality;
    double qValue;
    QVariant score; // null: empty
};
BIDREVIEW_PRINT_CASE_LABEL(ScoreCase);

class ScoreScores : public ::testing::TestWithParam<ScoreCase>
{
};

// Control price 1,000,000, K 93 %, C 0: J = 930,000. Q 2 above the benchmark, 1 below it.
void UseBenchmark930000(ScoreFixture& f)
{
    f.params.benchmarkK = 0.93;
    f.params.benchmarkC = 0;
    f.params.aboveBenchmarkQ = 2;
    f.params.belowBenchmarkQ = 1;
}

} // namespace

TEST_P(ScoreScores, CountFromTheBenchmarkShownAndThePartScores)
{
    const ScoreCase& c = GetParam();
    ScoreFixture f;
    UseBenchmark930000(f);
    f.params.periodScore = c.fullPeriod;
    f.params.qualityScore = c.fullQuality;
    const qint64 bidder = f.addBidder(c.total);
    f.set(bidder, QStringLiteral("GQScore"), c.periodScore);
    f.set(bidder, QStringLiteral("ZLScore"), c.qualityScore);

    EXPECT_EQ(ComputeScores(f.db(), f.params).shownBenchmark, 930000);

    // QValue holds the chosen Q: 2 at or above the benchmark, 1 below it.
    EXPECT_EQ(f.tbr(bidder, QStringLiteral("QValue")).toDouble(), c.qValue);
    const QVariant score = f.tbr(bidder, QStringLiteral("Score"));
    // Checks nullness first so an empty Score is not read as 0.
    ASSERT_EQ(score.isNull(), c.score.isNull());
    if (!c.score.isNull()) {
        EXPECT_DOUBLE_EQ(score.toDouble(), c.score.toDouble());
    }
}

// The expected scores fit 100 minus Q per percent away from 930,000, minus each part score's
// shortfall from its full score. 948,600 is 2 % above, so 100 - 2 x 2 = 96. 911,400 is 2 % below
// with Q 1, so 98. A quality score of 4.5 out of 5 takes 0.5 more off 96, giving 95.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScoreScores,
    ::testing::Values(
        ScoreCase{"bid equal to the benchmark takes Q above and scores 100", 930000, 5.0, 5.0, 5, 5, 2,
                  100.0},
        ScoreCase{"two percent above with Q 2 scores 96", 948600, 5.0, 5.0, 5, 5, 2, 96.0},
        ScoreCase{"two percent below with Q 1 scores 98", 911400, 5.0, 5.0, 5, 5, 1, 98.0},
        ScoreCase{"full scores of other sizes change nothing", 948600, 10.0, 20.0, 10, 20, 2, 96.0},
        ScoreCase{"a lowered period score lowers the score", 930000, 3.0, 5.0, 5, 5, 2, 98.0},
        ScoreCase{"a lowered quality score lowers the score", 948600, 5.0, 4.5, 5, 5, 2, 95.5},
        ScoreCase{"empty period score leaves the score empty", 930000, QVariant(), 5.0, 5, 5, 2, QVariant()},
        ScoreCase{"empty quality score leaves the score empty", 930000, 5.0, QVariant(), 5, 5, 2,
                  QVariant()}),
    bidreview::test::NameFromLabel());

TEST(ScoreScoresBenchmark, ZeroBenchmarkGivesEveryBidderZero)
{
    ScoreFixture f;
    f.params.benchmarkK = 0;
    const qint64 scored = f.addBidder(930000.0);
    const qint64 withoutPeriodScore = f.addBidder(950000.0);
    // Gives every bidder the full score of that part; the next steps then empty one bidder's
    // period score.
    GiveFullPartScores(f.db(), f.params, PartScore::Period);
    GiveFullPartScores(f.db(), f.params, PartScore::Quality);
    f.set(withoutPeriodScore, QStringLiteral("GQScore"), QVariant());

    EXPECT_EQ(ComputeScores(f.db(), f.params).shownBenchmark, 0);

    for (const qint64 bidder : {scored, withoutPeriodScore}) {
        const QVariant score = f.tbr(bidder, QStringLiteral("Score"));
        // With a zero benchmark the score is 0 even for the bidder whose period score is empty,
        // where the cases above leave Score empty.
        EXPECT_FALSE(score.isNull());
        EXPECT_EQ(score.toDouble(), 0);
    }
}

TEST(ScoreScoresBenchmark, ScoresCountFromTheBenchmarkRoundedToTheCentHalfAwayFromZero)
{
    ScoreFixture f;
    UseBenchmark930000(f);
    f.params.benchmarkC = 1;  // the benchmark is the average alone
    f.addCounted(930000.125); // exactly representable: a true half cent
    // Not counted, so it does not move the average. Its total sits on the rounded 930,000.13, not
    // on the exact 930,000.125, yet it scores 100 with Q 2: scores count from the rounded figure.
    const qint64 atShown = f.addBidder(930000.13);
    GiveFullPartScores(f.db(), f.params, PartScore::Period);
    GiveFullPartScores(f.db(), f.params, PartScore::Quality);

    const ScoreFigures figures = ComputeScores(f.db(), f.params);

    // benchmark.price keeps the unrounded average, while shownBenchmark rounds the half cent up to
    // .13.
    EXPECT_EQ(figures.benchmark.price, 930000.125);
    EXPECT_EQ(figures.shownBenchmark, 930000.13);
    EXPECT_EQ(f.tbr(atShown, QStringLiteral("QValue")).toDouble(), 2);
    EXPECT_EQ(f.tbr(atShown, QStringLiteral("Score")).toDouble(), 100);
}

TEST(ScoreScoresBenchmark, AnEditedPeriodScoreMovesTheScoreOnTheNextComputation)
{
    ScoreFixture f;
    UseBenchmark930000(f);
    const qint64 bidder = f.addBidder(948600.0);
    GiveFullPartScores(f.db(), f.params, PartScore::Period);
    GiveFullPartScores(f.db(), f.params, PartScore::Quality);
    ComputeScores(f.db(), f.params);
    ASSERT_DOUBLE_EQ(f.tbr(bidder, QStringLiteral("Score")).toDouble(), 96);

    // Lowers the period score from 5 to 2. Score stays 96 until ComputeScores runs again, then
    // drops by the shortfall of 3, to 93.
    ASSERT_TRUE(SaveBenchmarkCell(f.db(), bidder, BenchmarkCell::PeriodScore, 2));
    EXPECT_DOUBLE_EQ(f.tbr(bidder, QStringLiteral("Score")).toDouble(), 96) << "editing does not recompute";
    ComputeScores(f.db(), f.params);

    EXPECT_DOUBLE_EQ(f.tbr(bidder, QStringLiteral("Score")).toDouble(), 93);
}

// What the committee types into the grid is evaluated here, as correction and deviation do.
TEST(ScoreScoresBenchmark, ATypedCellIsEvaluatedOrRefusedWithoutWriting)
{
    ScoreFixture f;
    const qint64 bidder = f.addBidder(948600.0);
    // The typed text is evaluated, 1.5 + 0.5 = 2, and the number is stored.
    ASSERT_TRUE(SaveTypedBenchmarkCell(f.db(), bidder, BenchmarkCell::QValue, QStringLiteral("1.5+0.5")));
    EXPECT_DOUBLE_EQ(f.tbr(bidder, QStringLiteral("QValue")).toDouble(), 2);
    // Text that does not evaluate throws EngineError, and the QValue already stored is left as it
    // was.
    EXPECT_THROW(SaveTypedBenchmarkCell(f.db(), bidder, BenchmarkCell::QValue, QStringLiteral("2x")),
                 core::EngineError);
    EXPECT_DOUBLE_EQ(f.tbr(bidder, QStringLiteral("QValue")).toDouble(), 2);
}
