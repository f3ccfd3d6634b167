#include "CliTestSupport.h"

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
    QJsonValue value(const QString& sql) { return rows(sql).at(0).toObject().begin().value(); }
    int code(int bidder)
    {
        return value(QStringLiteral("select FBLX from TBR where TBRID=%1").arg(bidder)).toInt();
    }

    // A failure is one line on stderr and a non-zero exit code.
    static void ExpectOneLineFailure(const CliResult& result)
    {
        EXPECT_NE(result.code, 0);
        EXPECT_EQ(result.err.count(u'\n'), 1) << result.err.toStdString();
    }
};

TEST_F(ReviewCli, RunsEveryBuiltStageForEveryBidderAndKeepsTheirCodes)
{
    const QJsonArray before = rows(QStringLiteral("select TBRID, FBLX from TBR order by TBRID"));
    const CliResult review = run({QStringLiteral("review"), gcid, QStringLiteral("--json")});
    ASSERT_EQ(review.code, 0) << review.err.toStdString();
    const QJsonArray lines = QJsonDocument::fromJson(review.out.toUtf8()).array();
    QSet<QString> stages;
    for (const QJsonValue& line : lines)
        stages.insert(line.toObject().value(QStringLiteral("stage")).toString());
    EXPECT_EQ(stages, (QSet<QString>{QStringLiteral("conformity"), QStringLiteral("negative"),
                                     QStringLiteral("fees")}));
    const int batch =
        value(QStringLiteral("select count(*) from TBR where IsYSZJ=0 and FBLX<>3 and FBLX<>1")).toInt();
    EXPECT_EQ(lines.size(), 3 * batch);
    EXPECT_EQ(value(QStringLiteral("select count(*) from TBR where bjfs_jl='有负数报价'")).toInt(), 1);
    EXPECT_EQ(rows(QStringLiteral("select TBRID, FBLX from TBR order by TBRID")), before);
}

TEST_F(ReviewCli, PrintsOneLinePerBidderOfTheStageNamed)
{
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
    for (const QString& stage : {QStringLiteral("bogus"), QStringLiteral("score")}) {
        const CliResult review = run({QStringLiteral("review"), gcid, QStringLiteral("conformity"), stage});
        ExpectOneLineFailure(review);
        EXPECT_TRUE(review.err.contains(QStringLiteral("conformity, negative, fees")))
            << review.err.toStdString();
    }
    // Refused before anything ran.
    EXPECT_TRUE(value(QStringLiteral("select max(AddFBFXCount) from TBR")).isNull());
}

TEST_F(ReviewCli, RejectAndUnrejectSetAndClearTheStageCode)
{
    ASSERT_EQ(run({QStringLiteral("reject"), gcid, QStringLiteral("2"), QStringLiteral("9")}).code, 0);
    EXPECT_EQ(code(2), 9);
    ASSERT_EQ(run({QStringLiteral("unreject"), gcid, QStringLiteral("2"), QStringLiteral("9")}).code, 0);
    EXPECT_EQ(code(2), 0);
    const QString control =
        QString::number(value(QStringLiteral("select TBRID from TBR where IsYSZJ<>0")).toInt());
    ExpectOneLineFailure(run({QStringLiteral("reject"), gcid, control, QStringLiteral("8")}));
    ExpectOneLineFailure(run({QStringLiteral("reject"), gcid, QStringLiteral("2"), QStringLiteral("17")}));
    EXPECT_EQ(code(2), 0);
}

TEST_F(ReviewCli, VoidWritesTheCodeAndTheReasons)
{
    const CliResult result = run({QStringLiteral("void"), gcid, QStringLiteral("4"),
                                  QStringLiteral("未按要求密封"), QStringLiteral("报价超出范围")});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_EQ(code(4), 2);
    EXPECT_EQ(value(QStringLiteral("select FByS from TBR where TBRID=4")).toString(),
              QStringLiteral("未按要求密封;\r\n报价超出范围"));
}

TEST_F(ReviewCli, MainMarksControlPriceItemsAndOffUnmarksThem)
{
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
    ExpectOneLineFailure(run({QStringLiteral("main"), gcid, QStringLiteral("bill"), bidderItem}));
}

TEST_F(ReviewCli, ParamReadsWritesAndRefusesWhatDoesNotParse)
{
    const QString name = QStringLiteral("主要项目下降比例");
    EXPECT_EQ(run({QStringLiteral("param"), gcid, name}).out, QStringLiteral("15\n"));
    ASSERT_EQ(run({QStringLiteral("param"), gcid, name, QStringLiteral("12.5")}).code, 0);
    EXPECT_EQ(run({QStringLiteral("param"), gcid, name}).out, QStringLiteral("12.5\n"));
    ExpectOneLineFailure(run({QStringLiteral("param"), gcid, name, QStringLiteral("十二")}));
    EXPECT_EQ(run({QStringLiteral("param"), gcid, name}).out, QStringLiteral("12.5\n"));
    ASSERT_EQ(run({QStringLiteral("param"), gcid, QStringLiteral("lowestKZJ"), QStringLiteral("1000")}).code,
              0);
    EXPECT_EQ(value(QStringLiteral("select lowestKZJ from PARAM")).toDouble(), 1000);
    EXPECT_TRUE(run({QStringLiteral("param"), gcid}).out.contains(QStringLiteral("评标办法\t0\n")));
}

} // namespace
