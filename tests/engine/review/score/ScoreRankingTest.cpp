/*
 * Checks the Ranking that LoadRanking returns under both evaluation methods: who is named, in what
 * order, and the candidate labels RankLabel gives. Each test builds a ScoreFixture, adds bidders,
 * loads the ranking once and compares TBRID order through RankedIds. Method 0 ranks by total
 * price; tests that leave evaluationMethod unset get the comprehensive ranking, which names only
 * counted bidders, by score.
 */
#include "ScoreFixture.h"

#include "review/score/Ranking.h"
#include "review/status/RejectionCode.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::review;
using namespace bidreview::scoretest;

namespace {

// Reads the TBRID column row by row, so the list keeps the order LoadRanking gave the rows.
QList<qint64> RankedIds(const Ranking& ranking)
{
    QList<qint64> ids;
    for (int i = 0; i < ranking.rows.count(); ++i)
        ids.append(ranking.rows.valueAt(i, QStringLiteral("TBRID")).toLongLong());
    return ids;
}

// Builds the expected labels from UTF-16 literals so they compare as QString values rather than as
// char16_t pointers.
QStringList Labels(std::initializer_list<const char16_t*> texts)
{
    QStringList labels;
    for (const char16_t* text : texts)
        labels.append(QString::fromUtf16(text));
    return labels;
}

} // namespace

TEST(ScoreRankingLabels, ReadThePositionInChineseNumerals)
{
    EXPECT_EQ(RankLabel(1), QStringLiteral("第一中标侯选人"));
    EXPECT_EQ(RankLabel(3), QStringLiteral("第三中标侯选人"));
    // Two-digit positions join tens and units, so 12 reads 十二 after 第.
    EXPECT_EQ(RankLabel(12), QStringLiteral("第十二中标侯选人"));
}

TEST(ScoreRankingLowestPrice, ListsTheThreeCheapestAndThoseTiedWithTheThird)
{
    ScoreFixture f;
    f.params.evaluationMethod = 0;
    const qint64 third = f.addBidder(300.0);
    const qint64 first = f.addBidder(100.0);
    const qint64 tiedThird = f.addBidder(300.0);
    f.addBidder(400.0);
    // Totals 100, 200, 300, 300 and 400: third place is 300, so both bidders at 300 are named,
    // giving four candidates, and 400 is dropped. The tie keeps TBRID order, third before
    // tiedThird.
    const qint64 second = f.addBidder(200.0);

    const Ranking ranking = LoadRanking(f.db(), f.params);

    EXPECT_EQ(RankedIds(ranking), (QList<qint64>{first, second, third, tiedThird}));
    EXPECT_EQ(ranking.labels,
              Labels({u"第一中标侯选人", u"第二中标侯选人", u"第三中标侯选人", u"第四中标侯选人"}));
}

TEST(ScoreRankingLowestPrice, NamesOnlyBiddersStillInReview)
{
    ScoreFixture f;
    f.params.evaluationMethod = 0;
    for (int code :
         {RejectionCode::PriceDeviation, RejectionCode::ReasonableMeasures, RejectionCode::ReasonableItems,
          RejectionCode::Reserve, RejectionCode::Registration, RejectionCode::VoidBid})
        f.addBidder(50.0 + code, code);
    f.addBidder(QVariant()); // in review without a bid
    const qint64 cheaper = f.addBidder(100.0);
    const qint64 dearer = f.addBidder(200.0);

    const Ranking ranking = LoadRanking(f.db(), f.params);

    // Only the two priced bidders in review appear; the cheaper rejected ones and the one without
    // a total are left out.
    EXPECT_EQ(RankedIds(ranking), (QList<qint64>{cheaper, dearer}));
    EXPECT_EQ(ranking.labels, Labels({u"第一中标侯选人", u"第二中标侯选人"}));
}

// Control price 1,000,000, K 93 %, C 0: benchmark 930,000.
TEST(ScoreRankingComprehensive, OrdersCountedBiddersByScoreThenByDistanceToTheBenchmark)
{
    ScoreFixture f;
    f.params.benchmarkK = 0.93;
    const qint64 fartherBelow = f.addCounted(910000);
    const qint64 best = f.addCounted(935000);
    const qint64 closerAbove = f.addCounted(940000);
    const qint64 voided = f.addCounted(930000, RejectionCode::VoidBid);
    const qint64 notCounted = f.addBidder(930000.0);
    f.set(fartherBelow, QStringLiteral("Score"), 95.0);
    f.set(closerAbove, QStringLiteral("Score"), 95.0);
    f.set(best, QStringLiteral("Score"), 98.0);
    f.set(voided, QStringLiteral("Score"), 100.0);
    f.set(notCounted, QStringLiteral("Score"), 100.0);

    const Ranking ranking = LoadRanking(f.db(), f.params);

    // best leads on 98. closerAbove and fartherBelow tie on 95 and are split by distance to
    // 930,000, 10,000 against 20,000, on either side. The voided and the uncounted bidder are left
    // out despite scoring 100.
    EXPECT_EQ(RankedIds(ranking), (QList<qint64>{best, closerAbove, fartherBelow}));
    EXPECT_EQ(ranking.labels.size(), 3);
    EXPECT_DOUBLE_EQ(ranking.rows.valueAt(0, QStringLiteral("JZJ")).toDouble(), 930000);
    // pcje of the last row is its total minus the benchmark: 910,000 - 930,000 = -20,000.
    EXPECT_DOUBLE_EQ(ranking.rows.valueAt(2, QStringLiteral("pcje")).toDouble(), -20000);
}

TEST(ScoreRankingComprehensive, WithNoCountedBidderIsEmptyAndUnlabelled)
{
    ScoreFixture f;
    f.addBidder(930000.0);

    const Ranking ranking = LoadRanking(f.db(), f.params);

    EXPECT_TRUE(ranking.rows.isEmpty());
    // With no counted bidder there are no rows, so no labels are made either.
    EXPECT_TRUE(ranking.labels.isEmpty());
}
