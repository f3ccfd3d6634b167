/*
 * Tests the consumption command, which pairs a bidder's per-item resource consumption with the
 * control price's, and also the review's deviation stage. SetUp clears the HLXML consumption of
 * every bill and measure row in the demo database, then writes it back for one pair only: the
 * first linked item of bidder 2 and the control row it links to through DYID. Every test therefore
 * sees one item with two entries, so the expected counts of unpaired and lower entries can be set
 * by hand.
 */
#include "CliTestSupport.h"
#include "store/Database.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using clitest::CliResult;
using namespace Qt::StringLiterals;

namespace {

// The demo project with the committee's view of one item: the bidder calls 综合工日 "人工" under another
// code and uses less of both resources.
class ConsumptionCli : public clitest::DemoProjectCli
{
  protected:
    void SetUp() override
    {
        DemoProjectCli::SetUp();
        // DYID>0 keeps only items linked to a control row, and ordering by QDID makes the pick
        // repeatable.
        const QJsonObject item =
            rows(u"select DYID, QDID from FBFX where TBRID=2 and DYID>0 order by QDID limit 1"_s)
                .at(0)
                .toObject();
        control = item.value(u"DYID"_s).toInteger();
        bidderItem = item.value(u"QDID"_s).toInteger();
        bidreview::store::Database db(m_home.filePath(u"评标工程/示例工程.mdb"_s));
        // The demo's files carry consumption for every item: only the item of this view keeps one.
        db.execute(u"UPDATE FBFX SET HLXML=NULL"_s);
        db.execute(u"UPDATE DECS SET HLXML=NULL"_s);
        // Both entries share steel's code 001000185 but differ in labour's code and name; that
        // difference is what leaves one entry unpaired in every mode but 2.
        db.execute(
            u"UPDATE FBFX SET HLXML=?1 WHERE QDID=?2"_s,
            {u"<QDXM><DE GCSL=\"2\"><DEXHL><CLHL BH=\"001000000\" MC=\"综合工日\" DW=\"工日\" SL=\"0.5\"/>"
             u"<CLHL BH=\"001000185\" MC=\"热轧带肋钢筋\" DW=\"t\" SL=\"0.25\"/></DEXHL></DE></QDXM>"_s,
             control});
        db.execute(u"UPDATE FBFX SET HLXML=?1 WHERE QDID=?2"_s,
                   {u"<QDXM><DE GCSL=\"1\"><DEXHL><CLHL BH=\"X01000000\" MC=\"人工\" DW=\"工日\" SL=\"0.9\"/>"
                    u"<CLHL BH=\"001000185\" MC=\"热轧带肋钢筋\" DW=\"t\" SL=\"0.4\"/></DEXHL></DE></QDXM>"_s,
                    bidderItem});
    }

    // Runs the command for bidder 2 in the given mode; a reply that is not a JSON object yields an
    // empty object.
    QJsonObject json(const QString& mode)
    {
        const CliResult result = run({u"consumption"_s, gcid, u"2"_s, u"--mode"_s, mode, u"--json"_s});
        EXPECT_EQ(result.code, 0) << result.err.toStdString();
        return QJsonDocument::fromJson(result.out.toUtf8()).object();
    }

    qint64 control = 0;
    qint64 bidderItem = 0;
};

TEST_F(ConsumptionCli, PairsTheItemsConsumptionInTheModeChosen)
{
    // The one item's expected unpaired and lower counts for each mode.
    struct Expected
    {
        const char* mode;
        int unpaired;
        int lower;
    };
    for (const Expected& e :
         {Expected{"0", 1, 1}, Expected{"1", 1, 1}, Expected{"2", 0, 2}, Expected{"3", 1, 1}}) {
        const QJsonArray items = json(QString::fromLatin1(e.mode)).value(u"items"_s).toArray();
        ASSERT_EQ(items.size(), 1) << e.mode;
        const QJsonObject item = items.at(0).toObject();
        EXPECT_EQ(item.value(u"YKEY"_s).toInteger(), control);
        EXPECT_EQ(item.value(u"TKEY"_s).toInteger(), bidderItem);
        EXPECT_EQ(item.value(u"entries"_s).toInt(), 2);
        EXPECT_EQ(item.value(u"unpaired"_s).toInt(), e.unpaired) << "mode " << e.mode;
        EXPECT_EQ(item.value(u"lower"_s).toInt(), e.lower) << "mode " << e.mode;
    }
}

TEST_F(ConsumptionCli, ListsEveryControlResourceWithTheBiddersTotal)
{
    // Mode 1 lists one resource row per control resource not marked isRepeat, which is what the
    // query below counts.
    const QJsonArray resources = json(u"1"_s).value(u"resources"_s).toArray();
    const int expected =
        rows(
            u"select count(*) AS n from YSJG where isRepeat=0 and TBRID=(select TBRID from TBR where IsYSZJ<>0)"_s)
            .at(0)
            .toObject()
            .value(u"n"_s)
            .toInt();
    ASSERT_EQ(resources.size(), expected);
    const QJsonObject first = resources.at(0).toObject();
    EXPECT_TRUE(first.contains(u"YSHL"_s) && first.contains(u"TBRHL"_s) && first.contains(u"XJBL"_s));

    // Without --json the output is one tab-separated line per resource carrying YSHL, TBRHL and
    // XJBL, and one item line for the FBFX item.
    const CliResult text = run({u"consumption"_s, gcid, u"2"_s});
    ASSERT_EQ(text.code, 0) << text.err.toStdString();
    const QStringList lines = text.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.filter(QRegularExpression(u"^resource\t.*\tYSHL=.*\tTBRHL=.*\tXJBL="_s)).size(),
              expected);
    EXPECT_EQ(lines.filter(QRegularExpression(u"^item\tFBFX\t"_s)).size(), 1);
}

TEST_F(ConsumptionCli, RefusesAModeOutOfRangeAndTheControlPrice)
{
    // Mode 4 lies past the accepted 0 to 3 and is a usage error (2); the control price's own id
    // fails when run (1) with a message of one line.
    EXPECT_EQ(run({u"consumption"_s, gcid, u"2"_s, u"--mode"_s, u"4"_s}).code, 2);
    const QString controlId = QString::number(
        rows(u"select TBRID from TBR where IsYSZJ<>0"_s).at(0).toObject().value(u"TBRID"_s).toInt());
    const CliResult result = run({u"consumption"_s, gcid, controlId});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.err.count(u'\n'), 1) << result.err.toStdString();
}

// The deviation stage totals the marked prices and prints them with the risk deposit and the share.
TEST_F(ConsumptionCli, ReviewDeviationPrintsTheTotalsOfEveryBidder)
{
    {
        // The block ends the connection's lifetime before the review command opens the file.
        bidreview::store::Database db(m_home.filePath(u"评标工程/示例工程.mdb"_s));
        db.execute(u"UPDATE FBFX SET isBHLBJ=1, PCJE=1000 WHERE QDID=?1"_s, {bidderItem});
        db.execute(u"UPDATE TBR SET QTPCJE=500 WHERE TBRID=2"_s);
    }
    const CliResult review = run({u"review"_s, gcid, u"deviation"_s, u"--json"_s});
    ASSERT_EQ(review.code, 0) << review.err.toStdString();
    const QJsonArray lines = QJsonDocument::fromJson(review.out.toUtf8()).array();
    ASSERT_FALSE(lines.isEmpty());
    const QJsonObject first = lines.at(0).toObject();
    EXPECT_EQ(first.value(u"TBRID"_s).toInt(), 2);
    // The marked item's PCJE of 1000 plus the bidder's QTPCJE of 500 gives 1500; the expected
    // deposit of 7500 is five times that, and the share is 1500 over the control total GCZJ as a
    // percentage, within 0.005.
    EXPECT_DOUBLE_EQ(first.value(u"XMCSPCJE"_s).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(first.value(u"BZJPCJE"_s).toDouble(), 7500);
    const double control =
        rows(u"select GCZJ from TBR where IsYSZJ<>0"_s).at(0).toObject().value(u"GCZJ"_s).toDouble();
    EXPECT_NEAR(first.value(u"BFB"_s).toDouble(), 1500 / control * 100, 0.005);
}

} // namespace
