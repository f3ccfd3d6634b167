/*
 * Runs lowest-price on the demo project and checks what it stores in PARAM and which bids it
 * rejects. codes() gives a compact before-and-after picture of the bidders' FBLX values.
 */
#include "CliTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using clitest::CliResult;
using namespace Qt::StringLiterals;

namespace {

// The demo project: control price 15,634,434.86, five bids in review between 14,590,889.86 and
// 15,184,331.13, one above the control price.
class LowestPriceCli : public clitest::DemoProjectCli
{
  protected:
    QJsonObject row(const QString& sql) { return rows(sql).at(0).toObject(); }
    // The bidders' rejection codes in TBRID order, "0,0,3".
    QString codes()
    {
        return row(u"select group_concat(FBLX, ',') AS c from (select FBLX from TBR where IsYSZJ=0 order by TBRID)"_s)
            .value(u"c"_s)
            .toString();
    }
};

} // namespace

TEST_F(LowestPriceCli, StoresKAndTheLowestControlPriceAndRejectsTheBidsBelowIt)
{
    ASSERT_EQ(codes(), QStringLiteral("0,0,0,0,0,3"));

    const CliResult result = run({QStringLiteral("lowest-price"), gcid, QStringLiteral("6")});

    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    // 15,634,434.86 x 0.94 = 14,696,368.7684.
    EXPECT_TRUE(result.out.startsWith(QStringLiteral("lowestKZJ\t14696369\n"))) << result.out.toStdString();
    const QJsonObject param = row(QStringLiteral("select K, lowestKZJ from PARAM"));
    EXPECT_EQ(param.value(u"K"_s).toDouble(), 6);
    EXPECT_EQ(param.value(u"lowestKZJ"_s).toDouble(), 14696369);
    // Only the first bidder's code turns to 3; the last bidder keeps the 3 it started with.
    EXPECT_EQ(codes(), QStringLiteral("3,0,0,0,0,3")) << "14,590,889.86 lies below the limit";

    ASSERT_EQ(run({QStringLiteral("lowest-price"), gcid, QStringLiteral("12")}).code, 0);
    // K = 12 gives 15,634,434.86 x 0.88 = 13,758,302.68, which is below every bid, so the first
    // bidder returns to 0.
    EXPECT_EQ(codes(), QStringLiteral("0,0,0,0,0,3")) << "a lower limit takes the bid back";
}

TEST_F(LowestPriceCli, RefusesAKThatIsNoNumberOrAnUnknownProjectInOneLine)
{
    for (const QStringList& args :
         {QStringList{QStringLiteral("lowest-price"), gcid, QStringLiteral("8%")},
          QStringList{QStringLiteral("lowest-price"), QStringLiteral("999"), QStringLiteral("8")},
          QStringList{QStringLiteral("lowest-price"), gcid}}) {
        const CliResult result = run(args);
        EXPECT_NE(result.code, 0) << args.join(u' ').toStdString();
        // Each refusal is a single line on stderr, and none of them stores a limit, so lowestKZJ
        // stays null.
        EXPECT_EQ(result.err.count(u'\n'), 1) << result.err.toStdString();
    }
    EXPECT_TRUE(row(QStringLiteral("select lowestKZJ from PARAM")).value(u"lowestKZJ"_s).isNull());
}
