#include "CliTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

using clitest::CliResult;
using namespace Qt::StringLiterals;

namespace {

class DemoCli : public clitest::DemoProjectCli
{
  protected:
    // stage/counter -> the bidders (by name) whose counter is not 0, from one run of every stage.
    QMap<QString, QSet<QString>> findings(const QStringList& extraArgs = {})
    {
        const CliResult review = run(QStringList{u"review"_s, gcid} + extraArgs + QStringList{u"--json"_s});
        EXPECT_EQ(review.code, 0) << review.err.toStdString();
        QMap<QString, QSet<QString>> found;
        for (const QJsonValue& line : QJsonDocument::fromJson(review.out.toUtf8()).array()) {
            const QJsonObject row = line.toObject();
            const QString stage = row.value(u"stage"_s).toString();
            for (auto it = row.begin(); it != row.end(); ++it) {
                const QString key = stage + u'/' + it.key();
                found[key];
                if (it.value().isDouble() && it.value().toDouble() != 0)
                    found[key].insert(row.value(u"TBR"_s).toString());
            }
        }
        return found;
    }
};

const QString kHongda = u"福建宏达建设工程有限公司"_s;
const QString kMinjiang = u"闽江建工集团有限公司"_s;
const QString kRongcheng = u"榕城建筑工程有限公司"_s;
const QString kDongnan = u"东南建设集团有限公司"_s;

} // namespace

// Every planted fault of the demo (README, "The demo") is found by its stage and by nothing else: each
// finding counter of the review holds exactly the bidders a fault was planted in, and 海峡 none at all.
TEST_F(DemoCli, FindsEveryPlantedFaultAndNothingElse)
{
    struct Planted
    {
        const char* counter;
        QSet<QString> bidders;
    };
    const Planted planted[] = {
        // The slip in one item amount, and in the stated totals above it.
        {"correction/ssxxzErrorCount", {kDongnan, kRongcheng}},
        {"correction/gcxmErrorCount", {kDongnan, kRongcheng}},
        {"correction/dxgcfErrorCount", {kDongnan, kRongcheng}},
        {"correction/dwgcfErrorCount", {kDongnan, kRongcheng}},
        {"conformity/AddFBFXCount", {kRongcheng, kDongnan}},
        {"conformity/LostFBFXCount", {}},
        {"conformity/ErrorFBFXCount", {kHongda}},
        {"conformity/AddCSXMCount", {}},
        {"conformity/LostCSXMCount", {}},
        {"conformity/ErrorCSXMCount", {}},
        {"negative/FBFXbjfsCount", {kMinjiang}},
        {"negative/CSXMbjfsCount", {}},
        {"mainitems/zyfbfxCount", {kMinjiang}},
        {"mainitems/zycsxmCount", {}},
        {"noncompetitive/bkjzfErrorCount", {kRongcheng}},
        {"materials/clerrCount", {kHongda}},
        {"fees/gfsjAddCount", {}},
        {"fees/gfsjLostCount", {}},
        {"fees/gfsjErrorCount", {kRongcheng}},
        {"fees/clgzfyljAddCount", {}},
        {"fees/clgzfyljLostCount", {}},
        {"fees/clgzfyljErrorCount", {kMinjiang}},
        {"fees/zcbfwfErrorCount", {}},
        // The negative price is far below its control price as well.
        {"unreasonable/hlxfbfxCount", {kHongda, kMinjiang}},
        {"unreasonable/hlxcsxmCount", {}},
    };
    const QMap<QString, QSet<QString>> found = findings();
    for (const Planted& p : planted) {
        const QString counter = QString::fromLatin1(p.counter);
        ASSERT_TRUE(found.contains(counter)) << p.counter;
        EXPECT_EQ(found.value(counter), p.bidders) << p.counter;
    }
}

// The lowered 安全施工费 rate is found whether the rate-priced measures are compared by summed amount (the
// default) or by rate.
TEST_F(DemoCli, TheLoweredSafetyRateIsFoundByBothComparisons)
{
    EXPECT_EQ(findings({u"noncompetitive"_s}).value(u"noncompetitive/bkjzfErrorCount"_s),
              QSet<QString>{kRongcheng});
    ASSERT_EQ(run({u"param"_s, gcid, u"不可竞争费比较类型"_s, u"0"_s}).code, 0);
    EXPECT_EQ(findings({u"noncompetitive"_s}).value(u"noncompetitive/bkjzfErrorCount"_s),
              QSet<QString>{kRongcheng});
    // Measures listed per unit project are linked: none shows as both extra and missing.
    EXPECT_EQ(
        rows(
            u"select count(*) AS n from FLCS f join TBR b on b.TBRID=f.TBRID where b.IsYSZJ=0 and f.DYID=0"_s)
            .at(0)
            .toObject()
            .value(u"n"_s)
            .toInt(),
        0);
}

// The demo marks its main items and carries consumption, so the screens built on them have rows.
TEST_F(DemoCli, MarksMainItemsAndCarriesConsumption)
{
    const QJsonObject counts =
        rows(u"select (select count(*) from FBFX where iszyxm<>0) AS bills, (select count(*) from DECS where "
             "iszyxm<>0) AS measures, (select count(*) from YSJG where iszyxm<>0) AS materials, (select "
             "count(*) "
             "from FBFX where ifnull(HLXML,'')<>'') AS consumption"_s)
            .at(0)
            .toObject();
    for (const QString& key : {u"bills"_s, u"measures"_s, u"materials"_s, u"consumption"_s})
        EXPECT_GT(counts.value(key).toInt(), 0) << key.toStdString();
}

// "demo --method 1": the same bids, scored in the comprehensive method at once.
TEST(DemoCliMethod, TheComprehensiveDemoIsScoredWithTheFullPartScores)
{
    QTemporaryDir home;
    const CliResult demo = clitest::RunCliIn(home.path(), {u"demo"_s, u"--method"_s, u"1"_s});
    ASSERT_EQ(demo.code, 0) << demo.err.toStdString();
    const QString gcid = demo.out.section(u'\n', 0, 0).trimmed();
    EXPECT_EQ(clitest::RunCliIn(home.path(), {u"param"_s, gcid, u"评标办法"_s}).out, u"1\n"_s);
    const CliResult scores = clitest::RunCliIn(
        home.path(), {u"query"_s, gcid,
                      u"select count(*) AS n, min(GQScore) AS gq, min(ZLScore) AS zl, min(Score) AS score, "
                      "sum(isJZJCalc) AS counted from TBR where IsYSZJ=0"_s});
    const QJsonObject row = QJsonDocument::fromJson(scores.out.toUtf8()).array().at(0).toObject();
    EXPECT_EQ(row.value(u"gq"_s).toDouble(), 5);
    EXPECT_EQ(row.value(u"zl"_s).toDouble(), 5);
    EXPECT_GT(row.value(u"score"_s).toDouble(), 0);
    EXPECT_EQ(row.value(u"counted"_s).toInt(), row.value(u"n"_s).toInt() - 1)
        << "every bid but the one above the control price lies in the window";
}

// "scores": the full part scores for everyone, or a bidder's typed cells through the calculator.
TEST_F(DemoCli, ScoresGivesFullScoresOrTypedCells)
{
    const CliResult full = run({u"scores"_s, gcid, u"--full"_s});
    ASSERT_EQ(full.code, 0) << full.err.toStdString();
    const QStringList lines = full.out.trimmed().split(u'\n');
    EXPECT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines.first().endsWith(u"\t5\t5"_s)) << lines.first().toStdString();

    const CliResult typed = run({u"scores"_s, gcid, u"3"_s, u"--period"_s, u"5*0.8"_s});
    ASSERT_EQ(typed.code, 0) << typed.err.toStdString();
    EXPECT_EQ(typed.out, u"3\t4\t5\n"_s);
    EXPECT_NE(run({u"scores"_s, gcid, u"1"_s, u"--quality"_s, u"3"_s}).code, 0)
        << "the control price is no bidder";
    EXPECT_NE(run({u"scores"_s, gcid, u"3"_s, u"--quality"_s, u"abc"_s}).code, 0);
}
