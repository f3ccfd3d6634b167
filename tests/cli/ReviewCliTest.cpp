/*
 * Runs the review-related commands on the demo project and checks their effect in the bidder, item
 * and parameter tables. These are the review stages, reject and unreject, void, main-item marking,
 * parameters and scoring. `value` reads a single-column answer, `code` reads a bidder's stage code
 * `FBLX`, and `ExpectOneLineFailure` states the shape of every refusal. Several tests snapshot
 * `TBRID, FBLX` first to show that a stage leaves the bidders' codes as they were.
 */
#include "CliTestSupport.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using clitest::CliResult;

namespace {

// The demo project, as a user's script meets it after "demo".
class ReviewCli : public clitest::DemoProjectCli
{
  protected:
    // The first key of the first row's object; Qt JSON objects iterate their keys in sorted order,
    // so this is meant for queries that return one column.
    QJsonValue value(const QString& sql) { return rows(sql).at(0).toObject().begin().value(); }
    int code(int bidder)
    {
        // `FBLX` holds the bidder's stage code, which `reject`, `unreject` and `void` write.
        return value(QStringLiteral("select FBLX from TBR where TBRID=%1").arg(bidder)).toInt();
    }

    // A failure is one line on stderr and a non-zero exit code.
    static void ExpectOneLineFailure(const CliResult& result)
    {
        EXPECT_NE(result.code, 0);
        // Exactly one newline on stderr, so the error message is a single line.
        EXPECT_EQ(result.err.count(u'\n'), 1) << result.err.toStdString();
    }
};

TEST_F(ReviewCli, RunsEveryBuiltStageForEveryBidderAndKeepsTheirCodes)
{
    const QJsonArray before = rows(QStringLiteral("select TBRID, FBLX from TBR order by TBRID"));
    // With `--json` the output is one array of per-bidder lines, each naming its stage.
    const CliResult review = run({QStringLiteral("review"), gcid, QStringLiteral("--json")});
    ASSERT_EQ(review.code, 0) << review.err.toStdString();
    const QJsonArray lines = QJsonDocument::fromJson(review.out.toUtf8()).array();
    QHash<QString, int> linesOfStage;
    for (const QJsonValue& line : lines)
        ++linesOfStage[line.toObject().value(QStringLiteral("stage")).toString()];
    // Bidders in review are the ordinary bidders whose code is neither 3 nor 1; each stage reports
    // one line for each of them.
    const int batch =
        value(QStringLiteral("select count(*) from TBR where IsYSZJ=0 and FBLX<>3 and FBLX<>1")).toInt();
    for (const QString& stage : {QStringLiteral("conformity"), QStringLiteral("negative"),
                                 QStringLiteral("materials"), QStringLiteral("fees")})
        EXPECT_EQ(linesOfStage.value(stage), batch) << stage.toStdString();
    // In the demo exactly one bidder is flagged for a negative price.
    EXPECT_EQ(value(QStringLiteral("select count(*) from TBR where bjfs_jl='有负数报价'")).toInt(), 1);
    // Running the stages leaves every bidder's stage code as it was.
    EXPECT_EQ(rows(QStringLiteral("select TBRID, FBLX from TBR order by TBRID")), before);
}

TEST_F(ReviewCli, PrintsOneLinePerBidderOfTheStageNamed)
{
    // Naming a stage runs only that stage, and the text output starts each line with the stage
    // name and a tab.
    const CliResult review = run({QStringLiteral("review"), gcid, QStringLiteral("negative")});
    ASSERT_EQ(review.code, 0) << review.err.toStdString();
    const QStringList lines = review.out.trimmed().split(u'\n');
    const int batch =
        value(QStringLiteral("select count(*) from TBR where IsYSZJ=0 and FBLX<>3 and FBLX<>1")).toInt();
    ASSERT_EQ(lines.size(), batch);
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("negative\t"))) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains(QStringLiteral("FBFXbjfsCount="))) << lines.first().toStdString();
}

TEST_F(ReviewCli, UnknownOrNotYetBuiltStageNamesTheValidOnes)
{
    for (const QString& stage : {QStringLiteral("bogus")}) {
        // The valid `conformity` comes before the bad name, so refusing the whole command shows
        // the names are checked first.
        const CliResult review = run({QStringLiteral("review"), gcid, QStringLiteral("conformity"), stage});
        ExpectOneLineFailure(review);
        for (const QString& valid : {QStringLiteral("conformity"), QStringLiteral("negative"),
                                     QStringLiteral("materials"), QStringLiteral("fees")})
            EXPECT_TRUE(review.err.contains(valid)) << review.err.toStdString();
    }
    // Refused before anything ran.
    EXPECT_TRUE(value(QStringLiteral("select max(AddFBFXCount) from TBR")).isNull());
}

TEST_F(ReviewCli, RejectAndUnrejectSetAndClearTheStageCode)
{
    // Reject bidder 2 with code 9, then unreject with the same code, which brings the code back to
    // 0.
    ASSERT_EQ(run({QStringLiteral("reject"), gcid, QStringLiteral("2"), QStringLiteral("9")}).code, 0);
    EXPECT_EQ(code(2), 9);
    ASSERT_EQ(run({QStringLiteral("unreject"), gcid, QStringLiteral("2"), QStringLiteral("9")}).code, 0);
    EXPECT_EQ(code(2), 0);
    // The control price's row is the one with `IsYSZJ` nonzero; rejecting it is refused, as is the
    // out-of-range code 17.
    const QString control =
        QString::number(value(QStringLiteral("select TBRID from TBR where IsYSZJ<>0")).toInt());
    ExpectOneLineFailure(run({QStringLiteral("reject"), gcid, control, QStringLiteral("8")}));
    ExpectOneLineFailure(run({QStringLiteral("reject"), gcid, QStringLiteral("2"), QStringLiteral("17")}));
    EXPECT_EQ(code(2), 0);
}

TEST_F(ReviewCli, VoidWritesTheCodeAndTheReasons)
{
    // Each argument after the bidder id is one reason.
    const CliResult result = run({QStringLiteral("void"), gcid, QStringLiteral("4"),
                                  QStringLiteral("未按要求密封"), QStringLiteral("报价超出范围")});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    // Void writes code 2 and joins the reasons in `FByS` with `;` and CRLF.
    EXPECT_EQ(code(4), 2);
    EXPECT_EQ(value(QStringLiteral("select FByS from TBR where TBRID=4")).toString(),
              QStringLiteral("未按要求密封;\r\n报价超出范围"));
}

TEST_F(ReviewCli, MainMarksControlPriceItemsAndOffUnmarksThem)
{
    // The smallest bill item id of the control price's row; marking it sets `iszyxm` to 1, and
    // `--off` sets it back to 0.
    const QString item = QString::number(
        value(
            QStringLiteral("select min(QDID) from FBFX where TBRID=(select TBRID from TBR where IsYSZJ<>0)"))
            .toInt());
    ASSERT_EQ(run({QStringLiteral("main"), gcid, QStringLiteral("bill"), item}).code, 0);
    EXPECT_EQ(value(QStringLiteral("select iszyxm from FBFX where QDID=") + item).toInt(), 1);
    ASSERT_EQ(run({QStringLiteral("main"), gcid, QStringLiteral("bill"), item, QStringLiteral("--off")}).code,
              0);
    EXPECT_EQ(value(QStringLiteral("select iszyxm from FBFX where QDID=") + item).toInt(), 0);
    const QString bidderItem =
        QString::number(value(QStringLiteral("select min(QDID) from FBFX where TBRID=2")).toInt());
    // A bidder's own item cannot be marked as a main item.
    ExpectOneLineFailure(run({QStringLiteral("main"), gcid, QStringLiteral("bill"), bidderItem}));
}

// As "应用" on the overview screen: the feature texts follow the setting at once, and back.
TEST_F(ReviewCli, ParamOfTheFeatureNumbersRecomputesTheFeatureTexts)
{
    // All feature texts folded into one row, so one comparison covers every item.
    const QString features = QStringLiteral("select group_concat(XMTZ1, '|') AS f from FBFX");
    const QJsonArray before = rows(features);
    ASSERT_EQ(
        run({QStringLiteral("param"), gcid, QStringLiteral("比较项目特征序号"), QStringLiteral("-1")}).code,
        0);
    EXPECT_NE(rows(features), before);
    ASSERT_EQ(
        run({QStringLiteral("param"), gcid, QStringLiteral("比较项目特征序号"), QStringLiteral("0")}).code,
        0);
    EXPECT_EQ(rows(features), before);
}

TEST_F(ReviewCli, ParamReadsWritesAndRefusesWhatDoesNotParse)
{
    const QString name = QStringLiteral("主要项目下降比例");
    // The stored value starts at 15, and a write of 12.5 reads back as `12.5`.
    EXPECT_EQ(run({QStringLiteral("param"), gcid, name}).out, QStringLiteral("15\n"));
    ASSERT_EQ(run({QStringLiteral("param"), gcid, name, QStringLiteral("12.5")}).code, 0);
    EXPECT_EQ(run({QStringLiteral("param"), gcid, name}).out, QStringLiteral("12.5\n"));
    // A value that does not parse as a number is refused and leaves 12.5 in place.
    ExpectOneLineFailure(run({QStringLiteral("param"), gcid, name, QStringLiteral("十二")}));
    EXPECT_EQ(run({QStringLiteral("param"), gcid, name}).out, QStringLiteral("12.5\n"));
    // A parameter can also be named by its `PARAM` column, as with `lowestKZJ`.
    ASSERT_EQ(run({QStringLiteral("param"), gcid, QStringLiteral("lowestKZJ"), QStringLiteral("1000")}).code,
              0);
    EXPECT_EQ(value(QStringLiteral("select lowestKZJ from PARAM")).toDouble(), 1000);
    // Without a name every parameter is listed as a name, a tab and a value, and the method is 0
    // at this point.
    EXPECT_TRUE(run({QStringLiteral("param"), gcid}).out.contains(QStringLiteral("评标办法\t0\n")));
}

// The score stage on the demo project (control price 15,634,434.86): the rank labels of the method in
// the per-bidder lines, the scores from the stored parameters, and never the lowest control price,
// even with a K stored for it.
TEST_F(ReviewCli, ScoreLabelsTheCandidatesOfTheMethodAndLeavesTheLowestControlPrice)
{
    // A K stored before scoring, to show that scoring does not write `lowestKZJ` from it.
    ASSERT_EQ(run({QStringLiteral("param"), gcid, QStringLiteral("K"), QStringLiteral("8")}).code, 0);
    const QJsonArray codesBefore = rows(QStringLiteral("select TBRID, FBLX from TBR order by TBRID"));

    const CliResult lowest = run({QStringLiteral("review"), gcid, QStringLiteral("score")});
    ASSERT_EQ(lowest.code, 0) << lowest.err.toStdString();
    const QStringList lines = lowest.out.trimmed().split(u'\n');
    EXPECT_EQ(lines.size(), value(QStringLiteral("select count(*) from TBR where IsYSZJ=0")).toInt());
    QStringList ranked;
    // Lines whose last field is an empty `rank=` are skipped; the rest keep field 1, the bidder
    // id, and the last field.
    for (const QString& line : lines)
        if (!line.endsWith(QStringLiteral("\trank=")))
            ranked << line.section(u'\t', 1, 1) + u' ' + line.section(u'\t', -1);
    // Under the method in place, bidders 2, 3 and 4 take the first three candidate labels, in that
    // order.
    EXPECT_EQ(ranked,
              (QStringList{QStringLiteral("2 rank=第一中标侯选人"), QStringLiteral("3 rank=第二中标侯选人"),
                           QStringLiteral("4 rank=第三中标侯选人")}))
        << lowest.out.toStdString();
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("score\t2\t"))) << lines.first().toStdString();

    // Comprehensive: only 14,590,889.86 lies in the window 0.92-0.94 of the control price, so the
    // benchmark is 14,590,889.86 x 0.4 + 15,634,434.86 x 0.95 x 0.6 = 14,747,983.81 and that bid,
    // below it, takes the Q value below.
    for (const auto& [name, text] : {std::pair{QStringLiteral("评标办法"), QStringLiteral("1")},
                                     std::pair{QStringLiteral("基准价K值"), QStringLiteral("0.95")},
                                     std::pair{QStringLiteral("基准价C值"), QStringLiteral("0.4")},
                                     std::pair{QStringLiteral("基准价下限"), QStringLiteral("0.92")},
                                     std::pair{QStringLiteral("基准价上限"), QStringLiteral("0.94")}})
        ASSERT_EQ(run({QStringLiteral("param"), gcid, name, text}).code, 0);
    const CliResult comprehensive =
        run({QStringLiteral("review"), gcid, QStringLiteral("score"), QStringLiteral("--json")});
    ASSERT_EQ(comprehensive.code, 0) << comprehensive.err.toStdString();
    QStringList labels;
    for (const QJsonValue& line : QJsonDocument::fromJson(comprehensive.out.toUtf8()).array()) {
        const QJsonObject bidder = line.toObject();
        EXPECT_EQ(bidder.value(QStringLiteral("stage")).toString(), QStringLiteral("score"));
        EXPECT_EQ(bidder.value(QStringLiteral("QValue")).toDouble(),
                  bidder.value(QStringLiteral("TBRID")).toInt() == 2 ? 2 : 4);
        labels << bidder.value(QStringLiteral("rank")).toString();
    }
    // Six bidders in output order; only the first, bidder 2, carries a label under this method.
    EXPECT_EQ(labels.join(u','), QStringLiteral("第一中标侯选人,,,,,"));

    // `lowestKZJ` stays null even though K was set to 8 before scoring, and the stage codes are
    // unchanged.
    EXPECT_TRUE(value(QStringLiteral("select lowestKZJ from PARAM")).isNull());
    EXPECT_EQ(rows(QStringLiteral("select TBRID, FBLX from TBR order by TBRID")), codesBefore);
}

} // namespace
