/*
 * Checks DeclareBidVoid and CancelBidVoid, which move a bidder into or out of VoidBid after asking
 * through a Prompter. A ScriptedPrompter supplies the queued answers and records every message and
 * question, and the reasons callback stands in for the reasons dialog. Declaring asks for reasons
 * first, then for confirmation. When fewer than three bidders remain in review, it tells the user
 * and recalls the cheapest reserves; cancelling a void reranks the reserves.
 */
#include "StatusFixture.h"

#include "core/ScriptedPrompter.h"
#include "review/status/BidVoid.h"
#include "review/status/RejectionCode.h"
#include "review/status/RejectionReasons.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::review;
using namespace bidreview::statustest;
using Answer = core::Prompter::Answer;

namespace {

class StatusVoid : public ::testing::Test
{
  protected:
    // Writes the reasons, as the reasons dialog does when confirmed.
    ChooseRejectionReasonsFn confirmReasons(const QString& text)
    {
        // Captures this to reach the fixture; returning true reports the reasons as confirmed.
        return [this, text](qint64 bidder) {
            SaveRejectionReasons(f.db(), bidder, text);
            return true;
        };
    }

    StatusFixture f{100000};
    core::ScriptedPrompter prompter;
};

} // namespace

TEST_F(StatusVoid, LeavingFewerThanThreeBringsReservesBack)
{
    const qint64 a = f.addBidder(1000.0);
    f.addBidder(2000.0);
    f.addBidder(3000.0);
    for (double total : {5000.0, 4000.0, 6000.0, 7000.0})
        f.addBidder(total, RejectionCode::Reserve);
    // One Yes answers the single confirmation question.
    prompter.queueAnswers({Answer::Yes});

    const VoidOutcome outcome =
        DeclareBidVoid(f.db(), a, prompter, confirmReasons(QStringLiteral("报价明显低于成本")));

    EXPECT_EQ(outcome, VoidOutcome::DeclaredReturnToBidders);
    EXPECT_EQ(f.code(a), RejectionCode::VoidBid);
    // 7 - 2 = 5 asked for, all 4 reserves come back.
    EXPECT_TRUE(f.withCode(RejectionCode::Reserve).isEmpty());
    EXPECT_EQ(f.withCode(RejectionCode::InReview).size(), 6);
    // The only message is the fewer-than-three notice, and the question names a by its fixture
    // name, 投标人1.
    EXPECT_EQ(prompter.messages(), QStringList{QString::fromUtf16(kFewerThanThreeMessage)});
    EXPECT_EQ(prompter.questions().size(), 1);
    EXPECT_TRUE(prompter.questions().first().contains(QStringLiteral("投标人1")));
    EXPECT_EQ(RejectionReasons(f.db(), a), QStringLiteral("报价明显低于成本"));
}

TEST_F(StatusVoid, RecallTakesTheLowestReservesFirstWithTiesByTbrid)
{
    const qint64 a = f.addBidder(1000.0);
    f.addBidder(2000.0);
    f.addBidder(3000.0);
    QList<qint64> reserves;
    for (double total : {9000.0, 4000.0, 8000.0, 4000.0, 5000.0, 6000.0, 7000.0})
        reserves.append(f.addBidder(total, RejectionCode::Reserve));
    prompter.queueAnswers({Answer::Yes});

    // Voiding a leaves two in review, so five of the seven reserves are called back.
    DeclareBidVoid(f.db(), a, prompter, {});

    // Five come back: 4000 (two, by TBRID), 5000, 6000, 7000; 8000 and 9000 stay reserves.
    EXPECT_EQ(f.withCode(RejectionCode::Reserve), (QList<qint64>{reserves[0], reserves[2]}));
}

TEST_F(StatusVoid, ThreeLeftInReviewKeepsTheScreen)
{
    const qint64 a = f.addBidder(1000.0);
    for (int i = 0; i < 3; ++i)
        f.addBidder(2000.0 + i);
    const qint64 reserve = f.addBidder(9000.0, RejectionCode::Reserve);
    prompter.queueAnswers({Answer::Yes});

    // An empty reasons callback does not stop the declaration. Voiding one of four leaves three in
    // review, so no reserve is recalled and no message is shown.
    EXPECT_EQ(DeclareBidVoid(f.db(), a, prompter, {}), VoidOutcome::Declared);
    EXPECT_EQ(f.code(reserve), RejectionCode::Reserve);
    EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(StatusVoid, CancelledReasonsAskNothingAndChangeNothing)
{
    const qint64 a = f.addBidder(1000.0, RejectionCode::BillCheck);
    SaveRejectionReasons(f.db(), a, QStringLiteral("旧原因"));

    // When the callback declines the reasons, the call ends before any question, keeping both the
    // code and the old reasons.
    const auto outcome = DeclareBidVoid(f.db(), a, prompter, [](qint64) { return false; });

    EXPECT_EQ(outcome, VoidOutcome::NotDeclared);
    EXPECT_TRUE(prompter.questions().isEmpty());
    EXPECT_EQ(f.code(a), RejectionCode::BillCheck);
    EXPECT_EQ(RejectionReasons(f.db(), a), QStringLiteral("旧原因"));
}

TEST_F(StatusVoid, AnsweringNoKeepsTheNewReasonsAndTheOldCode)
{
    const qint64 a = f.addBidder(1000.0, RejectionCode::BillCheck);
    prompter.queueAnswers({Answer::No});

    // The reasons are written before the question, so answering No keeps them while the code stays
    // BillCheck.
    EXPECT_EQ(DeclareBidVoid(f.db(), a, prompter, confirmReasons(QStringLiteral("新原因"))),
              VoidOutcome::NotDeclared);
    EXPECT_EQ(f.code(a), RejectionCode::BillCheck);
    EXPECT_EQ(RejectionReasons(f.db(), a), QStringLiteral("新原因"));
}

TEST_F(StatusVoid, UnknownBidderIsToldAndNothingAsked)
{
    // 999 matches no bidder, so the call only shows kNoBidderChosenMessage.
    EXPECT_EQ(DeclareBidVoid(f.db(), 999, prompter, {}), VoidOutcome::NotDeclared);
    EXPECT_EQ(prompter.messages(), QStringList{QString::fromUtf16(kNoBidderChosenMessage)});
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(StatusVoid, CancellingAVoidBidReturnsItAndRanksTheReserves)
{
    QList<qint64> ids;
    for (int i = 0; i < 7; ++i)
        ids.append(f.addBidder(2000.0 + i));
    const qint64 voided = f.addBidder(1000.0, RejectionCode::VoidBid);
    prompter.queueAnswers({Answer::Yes});

    // The void bid at 1,000 returns as the cheapest of eight in review, so reranking makes the
    // dearest, ids[6] at 2,006, the reserve.
    EXPECT_TRUE(CancelBidVoid(f.db(), voided, prompter));

    EXPECT_EQ(prompter.questions(), QStringList{QString::fromUtf16(kCancelVoidQuestion)});
    EXPECT_EQ(f.code(voided), RejectionCode::InReview);
    EXPECT_EQ(f.withCode(RejectionCode::Reserve), QList<qint64>{ids[6]});
}

TEST_F(StatusVoid, OnlyAVoidBidCanBeCancelled)
{
    const qint64 rejected = f.addBidder(1000.0, RejectionCode::Registration);
    // The default answer would say Yes to any question, so the empty question list shows the call
    // refuses before asking.
    prompter.setDefaultAnswer(Answer::Yes);
    EXPECT_FALSE(CancelBidVoid(f.db(), rejected, prompter));
    EXPECT_EQ(f.code(rejected), RejectionCode::Registration);
    EXPECT_TRUE(prompter.questions().isEmpty());
}
