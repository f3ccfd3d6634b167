/*
 * Exercises the command-line tool's folder imports on the demo project through `run` and checks
 * the database afterwards with SQL through `rows`. The control-folder tests cover a plain import,
 * one that keeps the bidders, a missing folder and a broken file. The bidder-folder test covers a
 * rerun. `count` reads one number from a query, and `snapshot` captures the bidder and project
 * tables as text so a failed import can be compared byte for byte against the state before it.
 */
#include "CliTestSupport.h"
#include "registration/ControlBatchImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using clitest::CliResult;

using namespace bidreview;

namespace {

// The demo project: its batch import folders are set and hold the control price and six bidders.
class RegistrationControlFolderCli : public clitest::DemoProjectCli
{
  protected:
    // The query must name its count column `n`; the value is read from the first row of the
    // result.
    int count(const QString& sql) { return rows(sql).at(0).toObject().value(QStringLiteral("n")).toInt(); }

    // What a failed import must leave as it was: the bidders and every project row.
    std::string snapshot()
    {
        QString rows;
        // Both tables are ordered by their id so that two snapshots of unchanged data give the
        // same text.
        for (const char* sql : {"SELECT * FROM TBR ORDER BY TBRID", "SELECT * FROM GCMS ORDER BY XMID"})
            rows += run({QStringLiteral("query"), gcid, QString::fromUtf8(sql)}).out;
        return rows.toStdString();
    }

    QString tendererFolder() const
    {
        // This is the tenderer folder inside the demo bid folder under the test home, where the
        // control price files are read from.
        return m_home.filePath(QStringLiteral("示例投标文件/示例招标/清单数据文件/招标"));
    }
};

// The same demo project, whose six bidders were registered from the bidder folders.
class RegistrationBidderFolderCli : public RegistrationControlFolderCli
{
};

} // namespace

TEST_F(RegistrationControlFolderCli, ReplacesTheControlPriceAndTheBidders)
{
    // Without `--keep-bidders` the import replaces the control price and drops the registered
    // bidders.
    const CliResult imported = run({QStringLiteral("control"), QStringLiteral("import-folder"), gcid});

    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    // The last tab-separated field of the output is the project name.
    EXPECT_TRUE(imported.out.trimmed().endsWith(QStringLiteral("\t示范教学楼工程")))
        << imported.out.toStdString();
    // `IsYSZJ=0` selects ordinary bidders, so zero means all six demo bidders are gone, and one
    // project row remains.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) AS n FROM TBR WHERE IsYSZJ=0")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) AS n FROM GCMS")), 1);
}

TEST_F(RegistrationControlFolderCli, KeepsTheBiddersWhenAskedAndGivesThemALinkedRow)
{
    // `--keep-bidders` keeps the six bidders and links one project row to each of them.
    const CliResult imported = run(
        {QStringLiteral("control"), QStringLiteral("import-folder"), gcid, QStringLiteral("--keep-bidders")});

    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    // The first tab-separated field of the output is the new project's id, which the linked rows
    // carry in `DYID`.
    const qint64 project = imported.out.section(u'\t', 0, 0).toLongLong();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) AS n FROM TBR WHERE IsYSZJ=0")), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) AS n FROM GCMS WHERE DYID=%1").arg(project)), 6);
    // Apart from rows with `DYID` 0, no project row may point to another project.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) AS n FROM GCMS WHERE DYID<>0 AND DYID<>%1").arg(project)),
              0);
}

TEST_F(RegistrationControlFolderCli, AMissingTendererFolderFailsAndChangesNothing)
{
    // The project count is taken before the folder is removed, so the later check shows the failed
    // import added nothing.
    const int projects = count(QStringLiteral("SELECT count(*) AS n FROM GCMS"));
    ASSERT_TRUE(QDir(m_home.filePath(QStringLiteral("示例投标文件"))).removeRecursively());

    const CliResult imported = run({QStringLiteral("control"), QStringLiteral("import-folder"), gcid});

    // A missing folder exits with 1 and the shared message, while leaving the projects and the six
    // bidders in place.
    EXPECT_EQ(imported.code, 1);
    EXPECT_TRUE(imported.err.contains(QString::fromUtf16(registration::kTendererFolderMissingMessage)))
        << imported.err.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) AS n FROM GCMS")), projects);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) AS n FROM TBR WHERE IsYSZJ=0")), 6);
    // Without the project id the command exits with 2.
    EXPECT_EQ(run({QStringLiteral("control"), QStringLiteral("import-folder")}).code, 2);
}

// The old control price and the bidders go only once every file has imported: a bad file among good
// ones must not cost the project its bidders.
TEST_F(RegistrationControlFolderCli, ABadFileAmongGoodOnesChangesNothingAndIsNamed)
{
    // The broken file must land in the folder the import reads, so the folder's existence is
    // asserted first.
    ASSERT_TRUE(QFileInfo(tendererFolder()).isDir());
    QFile broken(tendererFolder() + QStringLiteral("/坏文件.xml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Truncated XML that cannot parse, written next to the valid control price files.
    broken.write("<GCXX><GCMS");
    broken.close();
    // The snapshot is taken after the broken file exists but before the import runs.
    const std::string before = snapshot();

    const CliResult imported = run({QStringLiteral("control"), QStringLiteral("import-folder"), gcid});

    EXPECT_EQ(imported.code, 1);
    EXPECT_TRUE(imported.out.isEmpty()) << imported.out.toStdString();
    // The error names the broken file by its native path, after an `error: ` prefix.
    EXPECT_TRUE(
        imported.err.contains(QStringLiteral("error: ") + QDir::toNativeSeparators(broken.fileName())))
        << imported.err.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) AS n FROM TBR WHERE IsYSZJ=0")), 6);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(RegistrationBidderFolderCli, ARerunSkipsTheRegisteredBiddersUnlessAskedAgain)
{
    const QString bidders = QStringLiteral("SELECT count(*) AS n FROM TBR WHERE IsYSZJ=0");

    // The fixture's bidders are already registered from these folders, so a plain rerun adds
    // nothing and prints one `skipped: ` line per bidder.
    const CliResult rerun = run({QStringLiteral("bidder"), QStringLiteral("import-folder"), gcid});

    ASSERT_EQ(rerun.code, 0) << rerun.err.toStdString();
    EXPECT_TRUE(rerun.out.isEmpty()) << rerun.out.toStdString();
    EXPECT_EQ(rerun.err.count(QStringLiteral("skipped: ")), 6) << rerun.err.toStdString();
    EXPECT_EQ(count(bidders), 6);

    const CliResult again =
        run({QStringLiteral("bidder"), QStringLiteral("import-folder"), gcid, QStringLiteral("--again")});

    ASSERT_EQ(again.code, 0) << again.err.toStdString();
    EXPECT_EQ(again.out.trimmed().split(u'\n').size(), 6) << again.out.toStdString();
    EXPECT_EQ(again.err.count(QStringLiteral("skipped: ")), 0) << again.err.toStdString();
    EXPECT_EQ(count(bidders), 12);
}
