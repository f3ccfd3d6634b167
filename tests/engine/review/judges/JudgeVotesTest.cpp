/*
 * Checks the judges' votes of one review stage. A bidder passed by fewer than half the judges gets
 * FBLX set to the stage code, while rejections from other stages are left as they are or refused.
 * Judges are added, renamed and deleted together with their votes. CastVote returns whether the
 * bidder stands rejected after that vote, and LoadJudgesReview reads back the listed bidders with
 * one pass flag per judge.
 */
#include "review/judges/JudgeVotes.h"
#include "ParamNames.h"
#include "core/EngineError.h"
#include "review/ReviewFixture.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::reviewtest;

namespace {

// The stage code of this review, which a rejection here also writes into FBLX.
constexpr int kTechnical = 5;

int Fblx(ReviewFixture& f, qint64 bidder)
{
    return f.tbr(bidder, QStringLiteral("FBLX")).toInt();
}

QList<qint64> AddJudges(ReviewFixture& f, int count)
{
    QList<qint64> judges;
    for (int i = 0; i < count; ++i)
        judges << review::AddJudge(f.db(), QStringLiteral("评委%1").arg(i + 1), QStringLiteral("技术类"));
    return judges;
}

struct MajorityCase
{
    const char* label;
    int judges;
    int passes;
    bool rejected;
};
BIDREVIEW_PRINT_CASE_LABEL(MajorityCase);

class JudgesMajority : public ::testing::TestWithParam<MajorityCase>
{
};

TEST_P(JudgesMajority, RejectsABidderPassedByFewerThanHalf)
{
    ReviewFixture f;
    const MajorityCase& c = GetParam();
    const QList<qint64> judges = AddJudges(f, c.judges);
    bool rejected = false;
    for (int i = 0; i < c.judges; ++i)
        rejected = review::CastVote(f.db(), kTechnical, judges.at(i), f.ids().clean, i < c.passes);
    EXPECT_EQ(rejected, c.rejected);
    EXPECT_EQ(Fblx(f, f.ids().clean), c.rejected ? kTechnical : 0);
    // Worked numbers: 1 of 3 and 2 of 5 are rejected, while 2 of 3 and exactly half, 2 of 4, are
    // kept.
    EXPECT_EQ(review::IsRejectedByMajority(c.passes, c.judges), c.rejected);
}

INSTANTIATE_TEST_SUITE_P(Review, JudgesMajority,
                         ::testing::Values(MajorityCase{"3 judges 1 pass rejected", 3, 1, true},
                                           MajorityCase{"3 judges 2 passes kept", 3, 2, false},
                                           MajorityCase{"4 judges 2 passes kept", 4, 2, false},
                                           MajorityCase{"5 judges 2 passes rejected", 5, 2, true}),
                         test::NameFromLabel{});

TEST(JudgesVote, PassingABidderRejectedAtALaterStageLeavesThatStage)
{
    ReviewFixture f;
    const QList<qint64> judges = AddJudges(f, 1);
    f.db().execute(QStringLiteral("UPDATE TBR SET FBLX=9 WHERE TBRID=?1"), {f.ids().negative});
    // FBLX 9 belongs to another stage, so neither a pass nor clearing this stage's rejection
    // touches it.
    EXPECT_FALSE(review::CastVote(f.db(), kTechnical, judges.first(), f.ids().negative, true));
    EXPECT_EQ(Fblx(f, f.ids().negative), 9);
    review::SetJudgesRejection(f.db(), kTechnical, f.ids().negative, false);
    EXPECT_EQ(Fblx(f, f.ids().negative), 9);
}

TEST(JudgesVote, SelectAllClearsOnlyThisReviewsRejectionsAndLeavesTheOtherReviewsVotes)
{
    ReviewFixture f;
    const QList<qint64> judges = AddJudges(f, 2);
    // A failing vote in review 4, with clean's FBLX reset to 0 afterwards, so that review 4 holds
    // a vote that SetAllVotes for review 5 must leave alone.
    review::CastVote(f.db(), 4, judges.first(), f.ids().clean, false);
    f.db().execute(QStringLiteral("UPDATE TBR SET FBLX=0 WHERE TBRID=?1"), {f.ids().clean});
    f.db().execute(QStringLiteral("UPDATE TBR SET FBLX=?2 WHERE TBRID=?1"), {f.ids().changed, kTechnical});
    f.db().execute(QStringLiteral("UPDATE TBR SET FBLX=9 WHERE TBRID=?1"), {f.ids().negative});
    // Passing all clears FBLX 5 but not 9. Review 4's row still reads false for both judges, even
    // though the second judge cast no vote there.
    review::SetAllVotes(f.db(), kTechnical, true);
    EXPECT_EQ(Fblx(f, f.ids().changed), 0);
    EXPECT_EQ(Fblx(f, f.ids().negative), 9);
    const review::JudgesReview technical = review::LoadJudgesReview(f.db(), kTechnical);
    for (const review::JudgesReviewRow& row : technical.rows)
        EXPECT_EQ(row.passes, (QList<bool>{true, true})) << row.name.toStdString();
    EXPECT_EQ(review::LoadJudgesReview(f.db(), 4).rows.first().passes, (QList<bool>{false, false}));

    // Failing all writes 5 into every bidder, over the 9 as well.
    review::SetAllVotes(f.db(), kTechnical, false);
    for (const qint64 bidder : {f.ids().clean, f.ids().changed, f.ids().negative})
        EXPECT_EQ(Fblx(f, bidder), kTechnical);
}

TEST(JudgesVote, IsRefusedForABidderTheReviewDoesNotList)
{
    ReviewFixture f;
    const QList<qint64> judges = AddJudges(f, 1);
    // FBLX 4 takes clean off this review, so a vote for it throws. A vote by an id that no added
    // judge has also throws. The review still lists the other two bidders.
    f.db().execute(QStringLiteral("UPDATE TBR SET FBLX=4 WHERE TBRID=?1"), {f.ids().clean});
    EXPECT_THROW(review::CastVote(f.db(), kTechnical, judges.first(), f.ids().clean, true),
                 core::EngineError);
    EXPECT_THROW(review::CastVote(f.db(), kTechnical, judges.first() + 1, f.ids().changed, true),
                 core::EngineError);
    EXPECT_EQ(review::LoadJudgesReview(f.db(), kTechnical).rows.size(), 2);
}

TEST(Judges, NamesAreStoredAsTypedAndDeletingTakesTheVotes)
{
    ReviewFixture f;
    // Quotes and SQL text in a name must come back unchanged, and a blank name throws. Deleting
    // the judge also removes its row from FENSHU.
    const QString name = QStringLiteral("O'Brien'); DELETE FROM PW; --");
    const qint64 judge = review::AddJudge(f.db(), name, QStringLiteral("经济类"));
    EXPECT_THROW(review::AddJudge(f.db(), QStringLiteral("  "), QString()), core::EngineError);
    review::CastVote(f.db(), kTechnical, judge, f.ids().clean, true);
    ASSERT_EQ(review::ListJudges(f.db()).size(), 1);
    EXPECT_EQ(review::ListJudges(f.db()).first().name, name);
    review::RenameJudge(f.db(), judge, QStringLiteral("张'三"));
    EXPECT_EQ(review::ListJudges(f.db()).first().name, QStringLiteral("张'三"));
    EXPECT_EQ(review::DeleteJudges(f.db(), {judge}), 1);
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT count(*) FROM FENSHU")).toInt(), 0);
    EXPECT_EQ(Fblx(f, f.ids().clean), 0) << "a deleted judge's votes decide nothing after the fact";
}

} // namespace
