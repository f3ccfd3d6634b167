/*
 * Builds control-price and bidder files with the samples builder and writer, then registers them
 * through control add and bidder add. The tests check the rows these commands leave: bidders,
 * project links and item links. SetUp gives each test a new project in its own home folder, and
 * bid files go to a separate temporary folder. The failure tests compare a JSON snapshot of those
 * tables taken before and after the command, so a refused import must leave nothing behind. One
 * test instead calls RunCommandLine in the same process against the demo project.
 */
#include "CliTestSupport.h"
#include "bidfile/BidFileImport.h"
#include "samples/BidFileBuilder.h"
#include "samples/BidFileWriter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using clitest::CliResult;

using namespace bidreview;

namespace {

// One single project with one unit project of 2 divisions x 3 items gives 6 bill items per unit,
// with no quotas and 4 resources. The 6 links per bidder checked below come from this shape.
samples::BidDescription ControlPriceOf(const QString& projectName = QStringLiteral("教学楼"))
{
    samples::ControlPriceShape shape;
    shape.projectName = projectName;
    shape.unitProjectsPerSingle = 1;
    shape.divisionsPerUnit = 2;
    shape.itemsPerDivision = 3;
    shape.quotasPerItem = 0;
    shape.resourcesPerUnit = 4;
    return samples::BidFileBuilder::controlPrice(shape);
}

class RegistrationCli : public ::testing::Test
{
  protected:
    // Every test starts with one project already made. Its id, printed on stdout, is kept in gcid
    // for later commands.
    void SetUp() override
    {
        control = ControlPriceOf();
        const CliResult created =
            run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("一号工程")});
        ASSERT_EQ(created.code, 0) << created.err.toStdString();
        gcid = created.out.trimmed();
    }

    CliResult run(const QStringList& args) { return clitest::RunCliIn(m_home.path(), args); }

    // Runs SQL against the fixture's project. A failed query is recorded and yields an empty
    // array.
    QJsonArray query(const QString& sql)
    {
        const CliResult result = run({QStringLiteral("query"), gcid, sql});
        EXPECT_EQ(result.code, 0) << result.err.toStdString();
        return QJsonDocument::fromJson(result.out.toUtf8()).array();
    }

    // What a failed command must leave as it was: the bidders, the project rows and the imported items.
    std::string snapshot()
    {
        QJsonArray all;
        for (const char* sql : {"SELECT * FROM TBR ORDER BY TBRID", "SELECT * FROM GCMS ORDER BY XMID",
                                "SELECT count(*) AS n FROM GCXM", "SELECT count(*) AS n FROM FBFX"})
            all.append(query(QString::fromUtf8(sql)));
        return QJsonDocument(all).toJson(QJsonDocument::Compact).toStdString();
    }

    QString write(const samples::BidDescription& bid, const QString& name)
    {
        const QString path = m_files.filePath(name);
        samples::WriteOptions options;
        options.consumption = false;
        samples::BidFileWriter::save(bid, path, options);
        return path;
    }

    // Makes a copy of the control-price description under the bidder's name, with priceFactor set
    // to factor. The end-to-end test expects factors 0.95 and 0.9 to give totals below the
    // control's.
    QString bidderFile(const QString& bidder, double factor)
    {
        samples::BidderDeviation deviation;
        deviation.bidderName = bidder;
        deviation.priceFactor = factor;
        return write(samples::BidFileBuilder::bidderCopy(control, deviation),
                     bidder + QStringLiteral(".xml"));
    }

    // Registers the control file under the single project name 教学楼; stdout holds the id of the
    // control project it creates.
    CliResult addControl()
    {
        return run({QStringLiteral("control"), QStringLiteral("add"), gcid, QStringLiteral("教学楼"),
                    write(control, QStringLiteral("教学楼(控制价).xml"))});
    }

    QTemporaryDir m_home;
    QTemporaryDir m_files;
    samples::BidDescription control;
    QString gcid;
};

} // namespace

TEST_F(RegistrationCli, ControlAndTwoBiddersEndToEnd)
{
    const CliResult controlAdded = addControl();
    ASSERT_EQ(controlAdded.code, 0) << controlAdded.err.toStdString();
    const QString controlProject = controlAdded.out.trimmed();
    for (const auto& [name, factor] : {std::pair{"甲建筑公司", 0.95}, std::pair{"乙建设集团", 0.9}}) {
        const CliResult added = run({QStringLiteral("bidder"), QStringLiteral("add"), gcid,
                                     QString::fromUtf8(name), bidderFile(QString::fromUtf8(name), factor)});
        ASSERT_EQ(added.code, 0) << added.err.toStdString();
    }

    const CliResult listed = run({QStringLiteral("bidders"), gcid, QStringLiteral("--json")});
    ASSERT_EQ(listed.code, 0) << listed.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(listed.out.toUtf8()).array();
    // Three rows: the control first with IsYSZJ 1, then the two bidders, each in review with FBLX
    // 0 and a GCZJ below the control's.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).toObject().value(QStringLiteral("IsYSZJ")).toInt(), 1);
    for (int i = 1; i < 3; ++i) {
        const QJsonObject bidder = rows.at(i).toObject();
        EXPECT_EQ(bidder.value(QStringLiteral("FBLX")).toInt(), 0)
            << bidder.value(QStringLiteral("TBR")).toString().toStdString();
        EXPECT_LT(bidder.value(QStringLiteral("GCZJ")).toDouble(),
                  rows.at(0).toObject().value(QStringLiteral("GCZJ")).toDouble());
    }

    // Only the two bidders' GCMS rows carry a DYID, and the first one equals the id that control
    // add printed.
    const QJsonArray projects =
        query(QStringLiteral("SELECT TBRID, DYID FROM GCMS WHERE DYID<>0 ORDER BY TBRID"));
    ASSERT_EQ(projects.size(), 2);
    EXPECT_EQ(QString::number(projects.at(0).toObject().value(QStringLiteral("DYID")).toInteger()),
              controlProject);
    // For each bidder, counts its FBFX rows whose DYID points at another TBRID's QDID. All 6 items
    // of the shape link.
    const QJsonArray links =
        query(QStringLiteral("SELECT b.TBRID, count(*) AS n FROM FBFX b JOIN FBFX c ON c.QDID=b.DYID"
                             " WHERE b.TBRID<>c.TBRID GROUP BY b.TBRID ORDER BY b.TBRID"));
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links.at(0).toObject().value(QStringLiteral("n")).toInt(), 6);
    EXPECT_EQ(links.at(1).toObject().value(QStringLiteral("n")).toInt(), 6);
}

// A bidder comes in with all its files or not at all: one missing project would leave it in review
// with part of its total, ranked as a cheap valid bid.
TEST_F(RegistrationCli, AFailedFileAddsNothingAndExitsNonZero)
{
    ASSERT_EQ(addControl().code, 0);
    // A second control project, 实验楼, is registered before the snapshot, so the snapshot already
    // holds both control projects.
    const CliResult second =
        run({QStringLiteral("control"), QStringLiteral("add"), gcid, QStringLiteral("实验楼"),
             write(ControlPriceOf(QStringLiteral("实验楼")), QStringLiteral("实验楼(控制价).xml"))});
    ASSERT_EQ(second.code, 0) << second.err.toStdString();
    const QString broken = m_files.filePath(QStringLiteral("坏.xml"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A truncated XML file that cannot be read.
    file.write("<GCXX><GCMS");
    file.close();
    const std::string before = snapshot();

    // The command runs once with the broken file alone and once after a good bidder file. Either
    // way it must exit 1 and print nothing on stdout. Its stderr must name the import failure and
    // hold exactly one error line, which carries the broken file's native path. The snapshot must
    // be unchanged.
    for (const QStringList& files :
         {QStringList{broken}, QStringList{bidderFile(QStringLiteral("丙公司"), 0.9), broken}}) {
        SCOPED_TRACE(files.join(u' ').toStdString());
        const CliResult added =
            run(QStringList{QStringLiteral("bidder"), QStringLiteral("add"), gcid, QStringLiteral("丙公司")} +
                files);

        EXPECT_EQ(added.code, 1);
        EXPECT_TRUE(added.out.isEmpty()) << added.out.toStdString();
        EXPECT_TRUE(added.err.contains(QString::fromUtf16(bidfile::kImportFailedMessage)))
            << added.err.toStdString();
        const QStringList errors =
            added.err.split(u'\n').filter(QRegularExpression(QStringLiteral("^error: ")));
        ASSERT_EQ(errors.size(), 1) << added.err.toStdString();
        EXPECT_TRUE(errors.first().contains(QDir::toNativeSeparators(broken))) << added.err.toStdString();
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(RegistrationCli, MoreFilesThanControlProjectsRegistersNothing)
{
    // No control project has been added, so even one bidder file is one too many: the command
    // exits 1 and no TBR row appears.
    const CliResult added = run({QStringLiteral("bidder"), QStringLiteral("add"), gcid,
                                 QStringLiteral("丁公司"), bidderFile(QStringLiteral("丁公司"), 0.9)});
    EXPECT_EQ(added.code, 1);
    EXPECT_TRUE(query(QStringLiteral("SELECT * FROM TBR")).isEmpty());
    // bidder add without a name and file, and control add without its file, both exit 2.
    EXPECT_EQ(run({QStringLiteral("bidder"), QStringLiteral("add"), gcid}).code, 2);
    EXPECT_EQ(run({QStringLiteral("control"), QStringLiteral("add"), gcid, QStringLiteral("x")}).code, 2);
}

TEST(RegistrationCliDemo, DemoProjectIsReadyToEvaluateAndItsFoldersCanBeListed)
{
    QTemporaryDir home;
    // Runs the command line in this process with --home. The streams are flushed so that their
    // buffered text reaches out and err before they are read.
    const auto run = [&](const QStringList& args) {
        QString out;
        QString err;
        QTextStream outStream(&out);
        QTextStream errStream(&err);
        const int code = cli::RunCommandLine(QStringList{QStringLiteral("--home"), home.path()} + args,
                                             outStream, errStream);
        outStream.flush();
        errStream.flush();
        return CliResult{code, out, err};
    };

    const CliResult demo = run({QStringLiteral("demo")});
    ASSERT_EQ(demo.code, 0) << demo.err.toStdString();
    // The demo prints the project id on its first line.
    const QString gcid = demo.out.section(u'\n', 0, 0).trimmed();

    const CliResult bidders = run({QStringLiteral("bidders"), gcid, QStringLiteral("--json")});
    const QJsonArray rows = QJsonDocument::fromJson(bidders.out.toUtf8()).array();
    // Seven rows. Among those with IsYSZJ 0, five are in review with FBLX 0 and one carries FBLX
    // 3.
    ASSERT_EQ(rows.size(), 7);
    int inReview = 0;
    int rejected = 0;
    for (const QJsonValue& row : rows) {
        const QJsonObject bidder = row.toObject();
        if (bidder.value(QStringLiteral("IsYSZJ")).toInt() != 0)
            continue;
        const int code = bidder.value(QStringLiteral("FBLX")).toInt();
        inReview += code == 0;
        rejected += code == 3;
    }
    EXPECT_EQ(inReview, 5);
    EXPECT_EQ(rejected, 1) << "the bid above the control price";

    // list-files prints six <tbr entries, each naming 示范教学楼工程.
    const CliResult files = run({QStringLiteral("bidder"), QStringLiteral("list-files"), gcid});
    ASSERT_EQ(files.code, 0) << files.err.toStdString();
    EXPECT_EQ(files.out.count(QStringLiteral("<tbr ")), 6);
    EXPECT_EQ(files.out.count(QStringLiteral("zbrfilename=\"示范教学楼工程\"")), 6);
}

TEST_F(RegistrationCli, OrderMatchingIsAnsweredYesUnlessTurnedOff)
{
    ASSERT_EQ(addControl().code, 0);
    // Renaming the single project stops a match by name, so the link depends on matching by order.
    samples::BidDescription renamed = control;
    renamed.singleProjects[0].name = QStringLiteral("教学楼(投标)");
    const QString file = write(renamed, QStringLiteral("改名.xml"));

    const CliResult byOrder =
        run({QStringLiteral("bidder"), QStringLiteral("add"), gcid, QStringLiteral("甲"), file});
    const CliResult notByOrder = run({QStringLiteral("bidder"), QStringLiteral("add"), gcid,
                                      QStringLiteral("乙"), file, QStringLiteral("--no-order-match")});

    ASSERT_EQ(byOrder.code, 0) << byOrder.err.toStdString();
    ASSERT_EQ(notByOrder.code, 0) << notByOrder.err.toStdString();
    // Without the flag, the prompt is answered yes on stderr and the first bidder's GCXM row gets
    // a DYID. With --no-order-match, the second bidder's DYID stays null, which the query reads as
    // 0.
    EXPECT_TRUE(byOrder.err.contains(QStringLiteral("按顺序自动匹配？ -> 是"))) << byOrder.err.toStdString();
    const QJsonArray links =
        query(QStringLiteral("SELECT TBRID, ifnull(DYID,0) AS link FROM GCXM WHERE TBRID IN"
                             " (SELECT TBRID FROM TBR WHERE IsYSZJ=0) ORDER BY TBRID"));
    ASSERT_EQ(links.size(), 2);
    EXPECT_NE(links.at(0).toObject().value(QStringLiteral("link")).toInteger(), 0);
    EXPECT_EQ(links.at(1).toObject().value(QStringLiteral("link")).toInteger(), 0);
}
