#include "stages/ReviewStages.h"
#include "core/EngineError.h"
#include "core/EvaluationParameters.h"
#include "core/ScriptedPrompter.h"
#include "review/ReviewFixture.h"
#include "review/status/RejectionCode.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview;
using bidreview::reviewtest::ReviewFixture;
using Answer = core::Prompter::Answer;

namespace {

// The name a counter prints under: the column itself, or what an expression is named AS.
QString PrintedName(const QString& counter)
{
    const qsizetype as = counter.lastIndexOf(u" AS "_s);
    return as < 0 ? counter : counter.mid(as + 4);
}

QStringList CountersOf(const QString& name)
{
    QStringList counters;
    for (const stages::ReviewStage& stage : stages::ReviewStages())
        if (stage.name == name)
            for (const QString& counter : stage.counters)
                counters << PrintedName(counter);
    return counters;
}

class ReviewStageRows : public ::testing::TestWithParam<QString>
{
};

} // namespace

// Every stage prints, for each bidder by TBRID, the four bare columns and then the counters its
// entries name, as the command line and the benchmarks read them.
TEST_P(ReviewStageRows, PrintEveryBidderWithTheCountersOfTheTable)
{
    ReviewFixture f;
    const stages::StageCounterRows rows = stages::RunReviewStage(f.db(), f.context(), GetParam());

    QStringList expected{u"stage"_s, u"TBRID"_s, u"TBR"_s, u"FBLX"_s};
    expected += CountersOf(GetParam());
    if (GetParam() == u"score"_s)
        expected << u"rank"_s;
    EXPECT_EQ(rows.columns, expected);
    ASSERT_EQ(rows.rows.size(), 3);
    const QList<qint64> bidders{f.ids().clean, f.ids().changed, f.ids().negative};
    for (int r = 0; r < rows.rows.size(); ++r) {
        EXPECT_EQ(rows.rows[r].at(0).toString(), GetParam());
        EXPECT_EQ(rows.rows[r].at(1).toLongLong(), bidders[r]);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStage, ReviewStageRows, ::testing::ValuesIn(stages::ReviewStageNames()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return info.param.toStdString();
                         });

TEST(ReviewStages, MainItemsCountTheBillAndTheMeasureScreenTogether)
{
    ReviewFixture f;
    const stages::StageCounterRows rows = stages::RunReviewStage(f.db(), f.context(), u"mainitems"_s);
    EXPECT_EQ(rows.columns.mid(4), (QStringList{u"zyfbfxCount"_s, u"zycsxmCount"_s}));
    // 投标人甲 priced everything as issued; 投标人丙 priced the main bill item below zero.
    EXPECT_EQ(rows.rows.at(0).at(4).toInt(), 0);
    EXPECT_EQ(rows.rows.at(0).at(5).toInt(), 0);
    EXPECT_EQ(rows.rows.at(2).at(4).toInt(), 1);
}

TEST(ReviewStages, AnUnknownNameIsRefused)
{
    ReviewFixture f;
    EXPECT_THROW(stages::RunReviewStage(f.db(), f.context(), u"pricing"_s), core::EngineError);
}

TEST(ReviewStages, TheDefaultStagesFollowTheNavigationOfTheMethod)
{
    const QStringList lowest{u"correction"_s, u"conformity"_s,     u"negative"_s,
                             u"mainitems"_s,  u"noncompetitive"_s, u"materials"_s,
                             u"fees"_s,       u"unreasonable"_s,   u"deviation"_s};
    EXPECT_EQ(stages::DefaultReviewStageNames(core::EvaluationParameters::kLowestPriceMethod), lowest);
    const QStringList comprehensive{u"correction"_s,     u"conformity"_s, u"negative"_s,
                                    u"noncompetitive"_s, u"materials"_s,  u"fees"_s};
    EXPECT_EQ(stages::DefaultReviewStageNames(core::EvaluationParameters::kComprehensiveMethod),
              comprehensive);
}

// A screen computes its own part of a stage when it opens: the main bill items' screen leaves the
// main measure items' count alone.
TEST(ReviewStages, AScreenRunsOnlyItsOwnEntry)
{
    ReviewFixture f;
    f.db().execute(u"UPDATE TBR SET zyfbfxCount=99, zycsxmCount=99"_s);
    stages::RunScreenStage(f.db(), f.context(), review::RejectionCode::MainItems);
    EXPECT_EQ(f.tbr(f.ids().clean, u"zyfbfxCount"_s).toInt(), 0);
    EXPECT_EQ(f.tbr(f.ids().clean, u"zycsxmCount"_s).toInt(), 99);
}

// "设为废标" counts the screen's findings again only when the bid became void.
TEST(ReviewStages, AVoidBidIsFollowedByTheRecountOfItsScreen)
{
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        ReviewFixture f;
        f.db().execute(u"UPDATE TBR SET zyfbfxCount=99, zycsxmCount=99"_s);
        core::ScriptedPrompter prompter;
        prompter.queueAnswers({answer});
        stages::DeclareBidVoidOnStage(f.db(), f.context(), review::RejectionCode::MainItems, f.ids().negative,
                                      prompter, [](qint64) { return true; });
        EXPECT_EQ(f.tbr(f.ids().clean, u"zyfbfxCount"_s).toInt(), answer == Answer::Yes ? 0 : 99);
        EXPECT_EQ(f.tbr(f.ids().clean, u"zycsxmCount"_s).toInt(), 99);
    }
}
