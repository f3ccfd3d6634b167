/*
 * Runs the compare command on the demo project and checks its JSON, workbook and tab-separated
 * text against rows read straight from the database. The fixture's json helper appends --json to
 * each call and fails the test on a nonzero exit. control finds the control price's bidder id,
 * which the first two tests use to count the bill items the comparison should cover. Exit code 2
 * marks a key or table the command refuses.
 */
#include "CliTestSupport.h"
#include "ZipEntries.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using clitest::CliResult;
using namespace Qt::StringLiterals;

namespace {

class CompareCli : public clitest::DemoProjectCli
{
  protected:
    // A reply that is not a JSON array yields an empty array, so a failed run shows up as a size
    // mismatch in the caller.
    QJsonArray json(const QStringList& options)
    {
        const CliResult result = run(QStringList{u"compare"_s, gcid} + options + QStringList{u"--json"_s});
        EXPECT_EQ(result.code, 0) << result.err.toStdString();
        return QJsonDocument::fromJson(result.out.toUtf8()).array();
    }

    qint64 control()
    {
        // Takes the first row whose IsYSZJ is nonzero; at(0) needs the demo to hold such a row.
        return rows(u"SELECT TBRID FROM TBR WHERE IsYSZJ<>0"_s).at(0)[u"TBRID"_s].toInteger();
    }
};

TEST_F(CompareCli, PrintsEveryControlBillItemWithTheBiddersPrices)
{
    const QJsonArray compared = json({});
    const QJsonArray items =
        rows(u"SELECT QDID, ZHDJ FROM FBFX WHERE TBRID=%1 ORDER BY QDID"_s.arg(control()));
    // The comparison gives one row per control bill item, and the first compared row must line up
    // with the control item of lowest QDID.
    ASSERT_EQ(compared.size(), items.size());
    const QJsonObject first = compared.at(0).toObject();
    for (const char* field :
         {"key", "code", "name", "unit", "control", "prices", "min", "max", "mean", "median", "cv"})
        EXPECT_TRUE(first.contains(QLatin1String(field))) << field;
    EXPECT_EQ(first[u"key"_s].toInteger(), items.at(0)[u"QDID"_s].toInteger());
    EXPECT_EQ(first[u"control"_s].toDouble(), items.at(0)[u"ZHDJ"_s].toDouble());

    // Each price is the unit price of the bidder's row linked to the control row.
    const QJsonArray linked =
        rows(u"SELECT TBRID, ZHDJ FROM FBFX WHERE DYID=%1"_s.arg(first[u"key"_s].toInteger()));
    const QJsonObject prices = first[u"prices"_s].toObject();
    // The loop below checks only bidders present in prices, so this guard keeps it from passing on
    // an empty object.
    ASSERT_FALSE(prices.isEmpty());
    for (const QJsonValue& row : linked) {
        const QString bidder = QString::number(row[u"TBRID"_s].toInteger());
        // Linked rows of bidders missing from prices are skipped, so the check runs one way only.
        if (prices.contains(bidder)) {
            EXPECT_EQ(prices[bidder].toDouble(), row[u"ZHDJ"_s].toDouble()) << bidder.toStdString();
        }
    }
    EXPECT_LE(first[u"min"_s].toDouble(), first[u"median"_s].toDouble());
    EXPECT_LE(first[u"median"_s].toDouble(), first[u"max"_s].toDouble());
}

TEST_F(CompareCli, KeepsTheRowsOfOneDivisionAndOfTheThresholds)
{
    const QJsonObject division =
        rows(u"SELECT FBID, count(*) AS n FROM FBFX WHERE TBRID=%1 GROUP BY FBID ORDER BY FBID LIMIT 1"_s.arg(
                 control()))
            .at(0)
            .toObject();
    // Division keys take the form division:FBID; if the demo's first division holds n control
    // rows, filtering by it must return exactly n.
    const QString node = u"division:"_s + QString::number(division[u"FBID"_s].toInteger());
    EXPECT_EQ(json({u"--node"_s, node}).size(), division[u"n"_s].toInteger());

    // --cv 0.1 must keep only rows whose coefficient of variation is strictly above 0.1.
    for (const QJsonValue& row : json({u"--cv"_s, u"0.1"_s}))
        EXPECT_GT(row[u"cv"_s].toDouble(), 0.1) << row[u"name"_s].toString().toStdString();
    // The test requires --main to drop at least one row of the unfiltered comparison.
    EXPECT_LT(json({u"--main"_s}).size(), json({}).size());
}

TEST_F(CompareCli, AsksForTheLevelOfAKeySeveralLevelsShare)
{
    // A bare key 1 matches several levels, so the command exits with usage code 2 and names the
    // qualified form unit:1; --table fees is refused with the same code.
    const CliResult result = run({u"compare"_s, gcid, u"--node"_s, u"1"_s});
    EXPECT_EQ(result.code, 2);
    EXPECT_TRUE(result.err.contains(u"unit:1"_s)) << result.err.toStdString();
    EXPECT_EQ(run({u"compare"_s, gcid, u"--table"_s, u"fees"_s}).code, 2);
}

TEST_F(CompareCli, WritesTheComparisonAsAWorkbook)
{
    const QString path = m_home.filePath(u"报价对比.xlsx"_s);
    const CliResult result = run({u"compare"_s, gcid, u"--table"_s, u"material"_s, u"--xlsx"_s, path});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // ZipEntries maps each path inside the xlsx archive to its bytes; xl/workbook.xml is the part
    // that lists the sheets, so this checks that a sheet with that name was written.
    const QMap<QString, QByteArray> entries = bidreview::test::ZipEntries(file.readAll());
    EXPECT_TRUE(QString::fromUtf8(entries.value(u"xl/workbook.xml"_s)).contains(u"未对应清单"_s));
}

TEST_F(CompareCli, PrintsAReadableTable)
{
    const CliResult result = run({u"compare"_s, gcid, u"--table"_s, u"measure"_s});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    // Without --json the output is tab-separated with a header line; only its first four columns
    // and its last one are fixed, leaving the per-bidder columns between them free.
    EXPECT_TRUE(result.out.startsWith(u"编码\t名称\t单位\t控制价\t"_s)) << result.out.left(200).toStdString();
    EXPECT_TRUE(result.out.section(u'\n', 0, 0).endsWith(u"离散系数"_s));
}

} // namespace
