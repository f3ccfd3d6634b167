/*
 * Drives the judge, vote and review subcommands against the demo project that DemoProjectCli sets
 * up. Each test checks both what a command prints and the rows it leaves, read back through
 * rows(). The fixture's add and vote helpers wrap the command lines so that tests can chain judges
 * into votes. add returns the judge id printed on stdout, and vote passes that id as its judge
 * argument.
 */
#include "CliTestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using clitest::CliResult;

namespace {

class JudgesCli : public clitest::DemoProjectCli
{
  protected:
    // Uses EXPECT rather than ASSERT, so a failed add still returns; the caller then gets whatever
    // stdout held, trimmed, in place of an id.
    QString add(const QString& name)
    {
        const CliResult result = run({QStringLiteral("judge"), gcid, QStringLiteral("add"), name});
        EXPECT_EQ(result.code, 0) << result.err.toStdString();
        return result.out.trimmed();
    }
    CliResult vote(const QString& code, const QString& judge, const QString& bidder, const QString& pass)
    {
        return run({QStringLiteral("vote"), gcid, code, judge, bidder, pass});
    }
};

TEST_F(JudgesCli, AddsListsAndDeletesJudges)
{
    const QString first = add(QStringLiteral("王'工"));
    ASSERT_EQ(run({QStringLiteral("judge"), gcid, QStringLiteral("add"), QStringLiteral("陈工"),
                   QStringLiteral("经济类")})
                  .code,
              0);
    const CliResult list = run({QStringLiteral("judge"), gcid, QStringLiteral("list")});
    // The first judge was added without a category and lists with 技术类. The ids must be
    // consecutive, so with first = 5 the second line starts with 6.
    EXPECT_EQ(list.out,
              QStringLiteral("%1\t王'工\t技术类\n%2\t陈工\t经济类\n").arg(first).arg(first.toInt() + 1));
    EXPECT_NE(run({QStringLiteral("judge"), gcid, QStringLiteral("add"), QString()}).code, 0);
    ASSERT_EQ(run({QStringLiteral("judge"), gcid, QStringLiteral("delete"), first}).code, 0);
    const QJsonArray judges = rows(QStringLiteral("select PWMC from PW"));
    ASSERT_EQ(judges.size(), 1);
    EXPECT_EQ(judges.at(0).toObject().value(QStringLiteral("PWMC")).toString(), QStringLiteral("陈工"));
    // Deleting the same id a second time fails, because its row is already gone.
    EXPECT_NE(run({QStringLiteral("judge"), gcid, QStringLiteral("delete"), first}).code, 0);
}

TEST_F(JudgesCli, VotesDecideByMajorityAndPrintTheCode)
{
    const QString a = add(QStringLiteral("甲"));
    const QString b = add(QStringLiteral("乙"));
    const QString c = add(QStringLiteral("丙"));
    // Three judges vote on bidder 2. After a's yes alone, the bidder prints with code 4. Once b
    // also says yes, two of three bring it to 0, and c's no leaves two of three, still 0.
    const CliResult first = vote(QStringLiteral("4"), a, QStringLiteral("2"), QStringLiteral("yes"));
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    EXPECT_EQ(first.out, QStringLiteral("2\t4\n"));
    EXPECT_EQ(vote(QStringLiteral("4"), b, QStringLiteral("2"), QStringLiteral("yes")).out,
              QStringLiteral("2\t0\n"));
    EXPECT_EQ(vote(QStringLiteral("4"), c, QStringLiteral("2"), QStringLiteral("no")).out,
              QStringLiteral("2\t0\n"));
    // An unknown code 7 and the pass word maybe are both refused with exit code 2.
    EXPECT_EQ(vote(QStringLiteral("7"), a, QStringLiteral("2"), QStringLiteral("yes")).code, 2);
    EXPECT_EQ(vote(QStringLiteral("5"), a, QStringLiteral("2"), QStringLiteral("maybe")).code, 2);
}

TEST_F(JudgesCli, ReviewMaterialsCountsEveryBidderWithoutRelinking)
{
    const QJsonArray links = rows(QStringLiteral("select CLID, DYID from YSJG order by CLID"));
    const CliResult review = run({QStringLiteral("review"), gcid, QStringLiteral("materials")});
    ASSERT_EQ(review.code, 0) << review.err.toStdString();
    const QStringList lines = review.out.trimmed().split(u'\n');
    // There is one output line for each bidder whose IsYSZJ is 0 and whose FBLX is neither 3 nor
    // 1. The YSJG links read before the command must come back unchanged afterwards.
    EXPECT_EQ(lines.size(),
              rows(QStringLiteral("select TBRID from TBR where IsYSZJ=0 and FBLX<>3 and FBLX<>1")).size());
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("materials\t"))) << lines.first().toStdString();
    // 福建宏达 prices the main material 预拌混凝土 (two rows of its first unit project) 25 % below.
    EXPECT_TRUE(lines.first().endsWith(QStringLiteral("clerrCount=2"))) << lines.first().toStdString();
    EXPECT_EQ(rows(QStringLiteral("select CLID, DYID from YSJG order by CLID")), links);
}

} // namespace
