/*
 * Checks three things: review unreasonable only counts, mark bill all marks FBFX rows once the
 * drop limit is set, and --clear removes the marks again. marked() counts the rows with a non-zero
 * isBHLBJ.
 */
#include "CliTestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using clitest::CliResult;
using namespace Qt::StringLiterals;

namespace {

class MarkCli : public clitest::DemoProjectCli
{
  protected:
    int marked()
    {
        return rows(u"select count(*) AS n from FBFX where isBHLBJ<>0"_s)
            .at(0)
            .toObject()
            .value(u"n"_s)
            .toInt();
    }
};

} // namespace

// "review unreasonable" only counts; "mark ... all" marks the drops at or beyond 合理项目下降比例 with
// their deviation, and "--clear" takes every mark away again.
TEST_F(MarkCli, MarksTheDropsOfEveryBidderAndClearsThem)
{
    const CliResult review = run({u"review"_s, gcid, u"unreasonable"_s});
    ASSERT_EQ(review.code, 0) << review.err.toStdString();
    EXPECT_TRUE(review.out.startsWith(u"unreasonable\t"_s)) << review.out.toStdString();
    EXPECT_TRUE(review.out.contains(u"hlxfbfxCount="_s)) << review.out.toStdString();
    EXPECT_EQ(marked(), 0) << "the stage never marks";

    // With the limit at 20 the factor is 0.8. A control item with HJ 100 priced at 70 gets PCJE
    // 100 x 0.8 - 70 = 10.
    ASSERT_EQ(run({u"param"_s, gcid, u"合理项目下降比例"_s, u"20"_s}).code, 0);
    const CliResult mark = run({u"mark"_s, gcid, u"bill"_s, u"all"_s});
    ASSERT_EQ(mark.code, 0) << mark.err.toStdString();
    const int count = mark.out.trimmed().toInt();
    EXPECT_GT(count, 0);
    EXPECT_EQ(count, marked());
    // Joins each marked row to the row it links to through DYID = QDID, and keeps the rows whose
    // PCJE is off by more than 1e-6.
    const QJsonArray wrong =
        rows(u"select t.QDID from FBFX t join FBFX y on y.QDID=t.DYID where t.isBHLBJ<>0 and "
             "abs(t.PCJE-(y.HJ*0.8-t.HJ))>1e-6"_s);
    EXPECT_TRUE(wrong.isEmpty()) << "PCJE = control HJ x 0.8 - bidder HJ";

    const CliResult clear = run({u"mark"_s, gcid, u"bill"_s, u"all"_s, u"--clear"_s});
    ASSERT_EQ(clear.code, 0) << clear.err.toStdString();
    // Clearing prints 0 and also sets every PCJE back to 0.
    EXPECT_EQ(clear.out.trimmed(), u"0"_s);
    EXPECT_EQ(rows(u"select count(*) AS n from FBFX where PCJE<>0"_s).at(0).toObject().value(u"n"_s).toInt(),
              0);

    EXPECT_EQ(run({u"mark"_s, gcid, u"fees"_s, u"all"_s}).code, 2) << "an unknown table is a usage error";
}
