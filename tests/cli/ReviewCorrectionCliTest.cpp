/*
 * Runs the `correction` review stage on the demo project twice, once plain and once with `--redo`.
 * It checks that each bidder in review gets a line and a stored correction, that the rerun prints
 * the same text, and that stage codes are untouched.
 */
#include "CliTestSupport.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using clitest::CliResult;

namespace {

class ReviewCorrectionCli : public clitest::DemoProjectCli
{
  protected:
    // The argument is joined after `and`, so an `or` inside it must be in parentheses, as in the
    // calls below.
    int count(const QString& where)
    {
        return rows(QStringLiteral("select count(*) as n from TBR where IsYSZJ=0 and ") + where)
            .at(0)
            .toObject()
            .value(QStringLiteral("n"))
            .toInt();
    }
};

TEST_F(ReviewCorrectionCli, CorrectsEveryBidderOnceAndAgainWithRedo)
{
    const QJsonArray codes = rows(QStringLiteral("select TBRID, FBLX from TBR order by TBRID"));
    const CliResult first = run({QStringLiteral("review"), gcid, QStringLiteral("correction")});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    const QStringList lines = first.out.trimmed().split(u'\n');
    // One line for each ordinary bidder whose code is neither 3 nor 1.
    EXPECT_EQ(lines.size(), count(QStringLiteral("FBLX<>3 and FBLX<>1")));
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("correction\t"))) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains(QStringLiteral("\tssxxzErrorCount="))) << lines.first().toStdString();
    // No bidder with code 0 or 7 and above may be left without `isxz` set and an amount in `XZJE`.
    EXPECT_EQ(count(QStringLiteral("(FBLX=0 or FBLX>=7) and (isxz=0 or XZJE is null)")), 0);

    const CliResult again =
        run({QStringLiteral("review"), gcid, QStringLiteral("correction"), QStringLiteral("--redo")});
    ASSERT_EQ(again.code, 0) << again.err.toStdString();
    EXPECT_EQ(again.out, first.out) << "the same bids give the same correction";
    EXPECT_EQ(rows(QStringLiteral("select TBRID, FBLX from TBR order by TBRID")), codes);
}

} // namespace
