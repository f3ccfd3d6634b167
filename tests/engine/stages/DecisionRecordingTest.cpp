/*
 * Tests that each engine action writes the expected rows to the decision record (PSJL). An
 * ActionCase pairs a preparing step and an acting step with the rows expected from the act alone.
 * The test notes the highest record number after preparing, runs the act, and reads back only the
 * newer rows. A refused action throws EngineError and must write nothing. Every case ends by
 * checking that the hash chain is still intact.
 */
#include "core/EngineError.h"
#include "core/EvaluationParameters.h"
#include "core/ScriptedPrompter.h"
#include "registration/BidderRegistration.h"
#include "registration/MainItemMarking.h"
#include "review/ReviewFixture.h"
#include "review/correction/CorrectionEdits.h"
#include "review/judges/JudgeVotes.h"
#include "review/judges/Judges.h"
#include "review/score/Scores.h"
#include "review/status/BidVoid.h"
#include "review/status/RejectTick.h"
#include "review/status/RejectionCode.h"
#include "review/status/RejectionReasons.h"
#include "review/unreasonable/UnreasonableMarks.h"
#include "stages/ParameterEdits.h"
#include "store/DecisionChain.h"
#include "store/DecisionLog.h"
#include "store/DecisionRecord.h"

#include "ParamNames.h"

#include <functional>
#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::review;
using bidreview::reviewtest::ReviewFixture;

namespace {

using Step = std::function<void(ReviewFixture&)>;

// An action of the engine and the rows of the record it writes, each as
// "action|stage|bidder name|table|before|after|reason"; an expected row ending in "*" matches by its start.
struct ActionCase
{
    // The label also names the generated test.
    const char* label;
    // Runs before the record number is taken, so anything it records is excluded from the
    // comparison.
    Step prepare;
    Step act;
    // The expected rows, in the order they are written. An empty list means the act must record
    // nothing.
    QStringList rows;
};
BIDREVIEW_PRINT_CASE_LABEL(ActionCase);

// Joins the fields in the same order as the expected strings, so empty fields show as adjacent
// bars.
QString RowText(const store::DecisionEntry& e)
{
    return QStringList{e.action, e.stage, e.bidderName, e.objectTable, e.before, e.after, e.reason}.join(
        u'|');
}

void Nothing(ReviewFixture&) {}

// Declares the clean bidder's bid void and answers Yes to every prompt. The callback saves the
// reason and returns true. The later void-cancelled case expects this same reason on its row.
void Void(ReviewFixture& f)
{
    core::ScriptedPrompter prompter;
    prompter.setDefaultAnswer(core::Prompter::Answer::Yes);
    DeclareBidVoid(f.db(), f.ids().clean, prompter, [&](qint64 bidder) {
        SaveRejectionReasons(f.db(), bidder, QStringLiteral("报价明显低于成本"));
        return true;
    });
}

// Adds one judge with a fixed name and category. The judge-added row shows them as "name
// (category)".
qint64 AddWang(ReviewFixture& f)
{
    return AddJudge(f.db(), QStringLiteral("王五"), QStringLiteral("技术类"));
}

// Copies the context's parameters, so edits on the copy do not touch the fixture's context.
core::EvaluationParameters Parameters(ReviewFixture& f)
{
    core::EvaluationParameters params = f.context().parameters;
    return params;
}

class DecisionRecording : public ::testing::TestWithParam<ActionCase>
{
};

} // namespace

// The user is set before prepare. Every row read back must carry this user.
TEST_P(DecisionRecording, ActionWritesItsRowsInItsOwnUnitOfWork)
{
    ReviewFixture f;
    store::SetDecisionUser(f.db(), QStringLiteral("张三"));
    GetParam().prepare(f);
    // coalesce gives 0 when PSJL is empty, so afterNumber then reads every row.
    const qint64 before = f.db().scalar(QStringLiteral("SELECT coalesce(max(XH),0) FROM PSJL")).toLongLong();
    // The EngineError is swallowed so that a refused action still reaches the row checks, which
    // must find none.
    try {
        GetParam().act(f);
    } catch (const core::EngineError&) {
        // a refused action: it must have recorded nothing
    }
    QStringList written;
    for (const store::DecisionEntry& entry : store::ReadDecisions(f.db(), {.afterNumber = before})) {
        written << RowText(entry);
        EXPECT_EQ(entry.user, QStringLiteral("张三"));
    }
    // On a count mismatch, the rows that were actually written are printed, one per line.
    ASSERT_EQ(written.size(), GetParam().rows.size()) << written.join(u'\n').toStdString();
    for (int i = 0; i < written.size(); ++i) {
        const QString& expected = GetParam().rows.at(i);
        // A trailing * is cut off and the rest is matched as a prefix, for rows whose tail varies,
        // such as the score results.
        if (expected.endsWith(u'*'))
            EXPECT_TRUE(written.at(i).startsWith(expected.chopped(1))) << written.at(i).toStdString();
        else
            EXPECT_EQ(written.at(i), expected);
    }
    // The new rows must still link into a valid chain.
    EXPECT_TRUE(store::VerifyDecisionChain(f.db()).intact);
}

INSTANTIATE_TEST_SUITE_P(
    Engine, DecisionRecording,
    ::testing::Values(
        ActionCase{
            "reject tick",
            Nothing,
            [](ReviewFixture& f) { ApplyRejectTick(f.db(), RejectionCode::Materials, f.ids().clean, true); },
            {QStringLiteral("否决勾选|13|投标人甲|TBR|FBLX=0|FBLX=13|")}},
        ActionCase{
            "reject tick cleared",
            [](ReviewFixture& f) { ApplyRejectTick(f.db(), RejectionCode::Materials, f.ids().clean, true); },
            [](ReviewFixture& f) { ClearRejectTick(f.db(), RejectionCode::Materials, f.ids().clean); },
            {QStringLiteral("取消否决勾选|13|投标人甲|TBR|FBLX=13|FBLX=0|")}},
        ActionCase{"refused reject tick records nothing",
                   Nothing,
                   [](ReviewFixture& f) { ClearRejectTick(f.db(), RejectionCode::Materials, f.ids().clean); },
                   {}},
        ActionCase{"bid declared void with its reason",
                   Nothing,
                   Void,
                   {QStringLiteral("设为废标|2|投标人甲|TBR|FBLX=0|FBLX=2|报价明显低于成本")}},
        ActionCase{"void cancelled",
                   Void,
                   [](ReviewFixture& f) {
                       // Cancelling prompts too, and a Yes answer lets it go through. The cancel
                       // row repeats the reason saved when the bid was declared void.
                       core::ScriptedPrompter prompter;
                       prompter.setDefaultAnswer(core::Prompter::Answer::Yes);
                       CancelBidVoid(f.db(), f.ids().clean, prompter);
                   },
                   {QStringLiteral("取消废标|2|投标人甲|TBR|FBLX=2|FBLX=0|报价明显低于成本")}},
        ActionCase{"judge added",
                   Nothing,
                   [](ReviewFixture& f) { AddWang(f); },
                   {QStringLiteral("增加评委|||PW||王五 (技术类)|")}},
        ActionCase{"judge deleted",
                   [](ReviewFixture& f) { AddWang(f); },
                   [](ReviewFixture& f) { DeleteJudges(f.db(), {ListJudges(f.db()).first().id}); },
                   {QStringLiteral("删除评委|||PW|王五||")}},
        ActionCase{"vote",
                   [](ReviewFixture& f) { AddWang(f); },
                   [](ReviewFixture& f) {
                       // A single judge failing the clean bidder yields one vote row whose result
                       // reads as rejection.
                       CastVote(f.db(), RejectionCode::Qualification, ListJudges(f.db()).first().id,
                                f.ids().clean, false);
                   },
                   {QStringLiteral("评委表决|4|投标人甲|FENSHU||不通过；结果：否决|")}},
        ActionCase{"all votes are one row",
                   [](ReviewFixture& f) { AddWang(f); },
                   [](ReviewFixture& f) { SetAllVotes(f.db(), RejectionCode::Qualification, true); },
                   {QStringLiteral("全选|4||FENSHU||1 位评委 × 3 家投标人：通过|")}},
        ActionCase{"parameter changed",
                   Nothing,
                   [](ReviewFixture& f) {
                       // Only the changed entry is passed. The row records the table name and the
                       // old and new values.
                       core::EvaluationParameters params = Parameters(f);
                       stages::ApplyEvaluationParameters(
                           f.db(), f.ids().control, params,
                           {{QStringLiteral("不可竞争费比较类型"), QStringLiteral("0")}});
                   },
                   {QStringLiteral("修改评标参数|||Config|1|0|")}},
        ActionCase{"main items marked as a block",
                   Nothing,
                   [](ReviewFixture& f) {
                       // Two control items marked together produce one row counting 2 items.
                       registration::MarkMainItems(
                           f.db(), registration::MainItemTable::BillItems,
                           {f.key(QStringLiteral("FBFX"), f.ids().control, QStringLiteral("平整场地")),
                            f.key(QStringLiteral("FBFX"), f.ids().control, QStringLiteral("砖基础"))},
                           true);
                   },
                   {QStringLiteral("标记主要项目|||FBFX||2 项|")}},
        ActionCase{"unreasonable prices marked for every bidder",
                   Nothing,
                   [](ReviewFixture& f) {
                       // One row covers every bidder, with the number of items marked.
                       MarkUnreasonablePrices(f.db(), f.context(), ItemTable::BillItems, true, kAllBidders);
                   },
                   {QStringLiteral("重新标记不合理报价|||FBFX||全部投标人: 1 项|")}},
        ActionCase{"corrected amount typed",
                   Nothing,
                   [](ReviewFixture& f) {
                       // The typed expression is evaluated: the after field holds 1001 and the
                       // reason keeps "1000+1".
                       SaveCorrectedAmount(f.db(), CorrectedRow::Bidder, f.ids().clean,
                                           QStringLiteral("1000+1"));
                   },
                   {QStringLiteral("修改修正金额|7|投标人甲|TBR||1001|1000+1")}},
        ActionCase{"scores computed",
                   Nothing,
                   [](ReviewFixture& f) { ComputeScores(f.db(), f.context().parameters); },
                   {QStringLiteral("计算基准价及得分|||TBR||J=*")}},
        ActionCase{"bidder added",
                   Nothing,
                   [](ReviewFixture& f) { registration::RegisterBidder(f.db(), QStringLiteral("投标人丁")); },
                   {QStringLiteral("增加投标人||投标人丁|TBR||投标人丁|")}},
        ActionCase{"bidder deleted",
                   Nothing,
                   [](ReviewFixture& f) { registration::DeleteBidders(f.db(), {f.ids().negative}); },
                   {QStringLiteral("删除投标人||投标人丙|TBR|||")}}),
    test::NameFromLabel{});
