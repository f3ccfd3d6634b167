#include "CliTestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using clitest::CliResult;
using namespace Qt::StringLiterals;

namespace {

class ReviewPriceLevelCli : public clitest::DemoProjectCli
{
  protected:
    QJsonValue value(const QString& sql) { return rows(sql).at(0).toObject().begin().value(); }
    int batch()
    {
        return value(u"select count(*) from TBR where IsYSZJ=0 and FBLX<>3 and FBLX<>1"_s).toInt();
    }
};

} // namespace

// The control item under 闽江's negative price marked main: "mainitems" counts it for that bidder
// only, one line per bidder.
TEST_F(ReviewPriceLevelCli, MainItemsCountsTheDropsOnMainItems)
{
    const QString item = QString::number(value(u"select DYID from FBFX where isFS<>0"_s).toInteger());
    ASSERT_EQ(run({u"main"_s, gcid, u"bill"_s, item}).code, 0);
    const CliResult review = run({u"review"_s, gcid, u"mainitems"_s});
    ASSERT_EQ(review.code, 0) << review.err.toStdString();
    const QStringList lines = review.out.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), batch());
    QStringList counted;
    for (const QString& line : lines) {
        EXPECT_TRUE(line.startsWith(u"mainitems\t"_s)) << line.toStdString();
        if (line.contains(u"zyfbfxCount=1\t"_s))
            counted << line.section(u'\t', 2, 2);
    }
    EXPECT_EQ(counted, QStringList{u"闽江建工集团有限公司"_s});
}

// "noncompetitive" builds every conclusion (the demo bids price 临时设施费 below the control price)
// and leaves the marks of the rate-priced measure items alone.
TEST_F(ReviewPriceLevelCli, NonCompetitiveBuildsTheConclusionsAndKeepsTheMarks)
{
    const QJsonArray marks = rows(u"select CSID, isLowBZ from FLCS order by CSID"_s);
    const CliResult review = run({u"review"_s, gcid, u"noncompetitive"_s, u"--json"_s});
    ASSERT_EQ(review.code, 0) << review.err.toStdString();
    const QJsonArray lines = QJsonDocument::fromJson(review.out.toUtf8()).array();
    ASSERT_EQ(lines.size(), batch());
    for (const QJsonValue& line : lines)
        EXPECT_EQ(line.toObject().value(u"bkjzfErrorCount"_s).toInt(), 1);
    EXPECT_TRUE(value(u"select min(bkjzf_bz) from TBR where IsYSZJ=0 and FBLX=0"_s)
                    .toString()
                    .contains(u"临时设施"_s));
    EXPECT_EQ(rows(u"select CSID, isLowBZ from FLCS order by CSID"_s), marks);
}
