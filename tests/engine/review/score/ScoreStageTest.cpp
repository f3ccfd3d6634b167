/*
 * Runs RunScoreStage end to end under both evaluation methods on the same database. One call
 * checks the price window, scores every bidder and attaches the rank label of the chosen method.
 * result.bidders comes back in TBRID order, each with its window flag, score and label.
 */
#include "ScoreFixture.h"

#include "review/score/ScoreEdits.h"
#include "review/score/ScoreStage.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::review;
using namespace bidreview::scoretest;

// Control price 1,000,000, window 0.88 to 0.92, K 95 %, C 40 %, full part scores 5 and 5.
TEST(ScoreStage, ChecksTheWindowScoresEveryBidderAndLabelsTheRankingOfTheMethod)
{
    ScoreFixture f;
    f.params.benchmarkK = 0.95;
    f.params.benchmarkC = 0.4;
    // 950,000 is 0.95 of the control price, outside the 0.88 to 0.92 window; 910,000 and 890,000
    // fall inside.
    const qint64 outside = f.addBidder(950000.0);
    const qint64 dearer = f.addBidder(910000.0);
    const qint64 cheaper = f.addBidder(890000.0);
    GiveFullPartScores(f.db(), f.params, PartScore::Period);
    GiveFullPartScores(f.db(), f.params, PartScore::Quality);

    const ScoreStageResult result = RunScoreStage(f.db(), f.params);

    // A = 900,000: 900,000 x 0.4 + 1,000,000 x 0.95 x 0.6.
    EXPECT_DOUBLE_EQ(result.figures.shownBenchmark, 930000);
    ASSERT_EQ(result.bidders.size(), 3);
    const ScoredBidder& out = result.bidders.at(0);
    EXPECT_EQ(out.bidder, outside);
    EXPECT_FALSE(out.inWindow);
    EXPECT_TRUE(out.rankLabel.isEmpty());
    EXPECT_FALSE(out.score.isNull()) << "every bidder is scored, the ranking selects";
    EXPECT_EQ(result.bidders.at(1).bidder, dearer);
    EXPECT_EQ(result.bidders.at(1).rankLabel, QStringLiteral("第一中标侯选人"));
    EXPECT_EQ(result.bidders.at(2).bidder, cheaper);
    EXPECT_EQ(result.bidders.at(2).rankLabel, QStringLiteral("第二中标侯选人"));

    // The lowest-price method reranks by total: 890,000 first and the out-of-window 950,000 third,
    // so this method labels bidders outside the window too.
    f.params.evaluationMethod = 0;
    const ScoreStageResult lowest = RunScoreStage(f.db(), f.params);
    EXPECT_EQ(lowest.bidders.at(2).rankLabel, QStringLiteral("第一中标侯选人"));
    EXPECT_EQ(lowest.bidders.at(0).rankLabel, QStringLiteral("第三中标侯选人"));
}
