#include "CliTestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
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

// The demo marks its main items; 闽江's 矩形柱 18 % below the control price is counted for that bidder
// only, one line per bidder. Marking the control item under its negative price as well counts that too.
TEST_F(ReviewPriceLevelCli, MainItemsCountsTheDropsOnMainItems)
{
    auto counted = [this] {
        const CliResult review = run({u"review"_s, gcid, u"mainitems"_s});
        EXPECT_EQ(review.code, 0) << review.err.toStdString();
        const QStringList lines = review.out.trimmed().split(u'\n');
        EXPECT_EQ(lines.size(), batch());
        QMap<QString, int> counts;
        static const QRegularExpression count(u"\tzyfbfxCount=(\\d+)\t"_s);
        for (const QString& line : lines) {
            EXPECT_TRUE(line.startsWith(u"mainitems\t"_s)) << line.toStdString();
            const int n = count.match(line).captured(1).toInt();
            if (n != 0)
                counts.insert(line.section(u'\t', 2, 2), n);
        }
        return counts;
    };
    EXPECT_EQ(counted(), (QMap<QString, int>{{u"闽江建工集团有限公司"_s, 1}}));
    const QString item = QString::number(value(u"select DYID from FBFX where isFS<>0"_s).toInteger());
    ASSERT_EQ(run({u"main"_s, gcid, u"bill"_s, item}).code, 0);
    EXPECT_EQ(counted(), (QMap<QString, int>{{u"闽江建工集团有限公司"_s, 2}}));
}

// "noncompetitive" builds every conclusion (榕城 prices 安全施工费 at a lower rate than the tender) and
// leaves the marks of the rate-priced measure items alone.
TEST_F(ReviewPriceLevelCli, NonCompetitiveBuildsTheConclusionsAndKeepsTheMarks)
{
    const QJsonArray marks = rows(u"select CSID, isLowBZ from FLCS order by CSID"_s);
    const CliResult review = run({u"review"_s, gcid, u"noncompetitive"_s, u"--json"_s});
    ASSERT_EQ(review.code, 0) << review.err.toStdString();
    const QJsonArray lines = QJsonDocument::fromJson(review.out.toUtf8()).array();
    ASSERT_EQ(lines.size(), batch());
    for (const QJsonValue& line : lines)
        EXPECT_EQ(line.toObject().value(u"bkjzfErrorCount"_s).toInt(),
                  line.toObject().value(u"TBR"_s).toString() == u"榕城建筑工程有限公司"_s ? 1 : 0);
    EXPECT_TRUE(value(u"select bkjzf_bz from TBR where TBR='榕城建筑工程有限公司'"_s)
                    .toString()
                    .contains(u"安全施工"_s));
    EXPECT_EQ(rows(u"select CSID, isLowBZ from FLCS order by CSID"_s), marks);
}
