/*
 * Runs the bid-file split and merge commands and the bidder import-list command in process through
 * RunCli. It checks their exit codes, their printed output and the files or rows they leave
 * behind. BidFileToolsCli copies fixtures into its own temporary folder, so the commands only ever
 * write there. ProjectTotal reads a file's gczj value so that totals can be compared before and
 * after a command. BidderListCli starts from the demo project and counts TBR rows through query to
 * see how many bidders an import added. The pipe test is built only on Unix, where mkfifo exists.
 */
#include "CliTestSupport.h"
#include "bidfile/RawBidFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#if defined(Q_OS_UNIX)
#include <sys/stat.h>
#endif

using clitest::CliResult;
using clitest::RunCli;

namespace {

// The Chinese names and messages are UTF-8 literals, so they are decoded explicitly rather than
// relying on the source encoding.
QString U8(const char* text)
{
    return QString::fromUtf8(text);
}

QString ProjectTotal(const QString& path)
{
    const bidreview::bidfile::RawBidFile file = bidreview::bidfile::ReadRawBidFile(path);
    return file.xml.value(file.xml.firstChild(file.xml.root(), "gcms"), "gczj");
}

class BidFileToolsCli : public ::testing::Test
{
  protected:
    QString copy(const char* fixture)
    {
        // Only the fixture's file name is kept, so split/two_singles.xml lands as two_singles.xml
        // at the top of the temporary folder. The result of QFile::copy is not checked, so a
        // missing fixture shows up later as a failing command.
        const QString target = m_dir.filePath(QFileInfo(U8(fixture)).fileName());
        QFile::copy(QStringLiteral(BIDREVIEW_TEST_DATA "/bidfile/") + U8(fixture), target);
        return target;
    }

    QTemporaryDir m_dir;
};

TEST_F(BidFileToolsCli, SplitThenMergePrintsThePathsAndGivesBackTheTotal)
{
    const QString source = copy("split/two_singles.xml");
    const CliResult split =
        RunCli({QStringLiteral("split"), QStringLiteral("--by"), QStringLiteral("unit"), source});
    ASSERT_EQ(split.code, 0) << split.err.toStdString();
    // split prints one path per line, and this fixture must yield exactly three files.
    const QStringList parts = split.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(parts.size(), 3);
    EXPECT_TRUE(QFileInfo::exists(parts[0]));

    const QStringList merge{QStringLiteral("merge"),
                            QStringLiteral("--by"),
                            QStringLiteral("unit"),
                            QStringLiteral("--name"),
                            U8("综合楼"),
                            parts[0],
                            parts[1],
                            parts[2]};
    const CliResult merged = RunCli(merge);
    ASSERT_EQ(merged.code, 0) << merged.err.toStdString();
    // With --name, the result is written as that name plus .xml in the temporary folder. The
    // printed path uses native separators, so the expectation converts with
    // QDir::toNativeSeparators too.
    EXPECT_EQ(merged.out.trimmed(), QDir::toNativeSeparators(m_dir.filePath(U8("综合楼.xml"))));
    // The merged total must equal the source's total, which shows that splitting and merging back
    // lose no amount.
    EXPECT_EQ(ProjectTotal(merged.out.trimmed()).toDouble(), ProjectTotal(source).toDouble());

    // Once the file is there, only --overwrite replaces it.
    const CliResult again = RunCli(merge);
    // Running the identical merge again finds the named file already present, exits 1 and names
    // --overwrite in its message.
    EXPECT_EQ(again.code, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("--overwrite"))) << again.err.toStdString();
    EXPECT_EQ(RunCli(merge + QStringList{QStringLiteral("--overwrite")}).code, 0);
}

// The main file named again among the files to merge in, even through another path, would add the bid
// to itself; refused before anything is written.
TEST_F(BidFileToolsCli, MergeRefusesTheMainFileAmongTheSecondaries)
{
    const QString main = copy("split/two_singles.xml");
    const QString before = ProjectTotal(main);
    QDir(m_dir.path()).mkdir(QStringLiteral("sub"));
    // With sub created, sub/../two_singles.xml and the link in sub both resolve to the main file.
    // Together with main itself, that gives three spellings of one file.
    QFile::link(main, m_dir.filePath(QStringLiteral("sub/link.xml")));
    for (const QString& again : {main, m_dir.filePath(QStringLiteral("sub/../two_singles.xml")),
                                 m_dir.filePath(QStringLiteral("sub/link.xml"))}) {
        const CliResult merged =
            RunCli({QStringLiteral("merge"), QStringLiteral("--overwrite"), main, again});
        EXPECT_EQ(merged.code, 1) << again.toStdString();
        EXPECT_TRUE(merged.err.contains(U8("同一个文件"))) << merged.err.toStdString();
        // The total is checked after every attempt, so a write in any one of the three cases is
        // caught.
        EXPECT_EQ(ProjectTotal(main), before);
    }
}

// By unit the units go under the main file's single project; a main file without one is an error,
// not a merge that writes the main file back unchanged.
TEST_F(BidFileToolsCli, MergeByUnitRefusesAMainFileWithoutASingleProject)
{
    const QString main = m_dir.filePath(QStringLiteral("main.xml"));
    // A ZBTB root with only a GCMS element and no single-project node. The exact bytes are kept so
    // they can be compared after the refused merge.
    const QByteArray text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ZBTB>\n  <GCMS gcmc=\"x\" gczj=\"0\"/>\n</ZBTB>\n";
    {
        // The inner scope closes the file before the command runs, so the bytes are on disk when
        // main.xml is read.
        QFile file(main);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    const CliResult merged = RunCli({QStringLiteral("merge"), QStringLiteral("--by"), QStringLiteral("unit"),
                                     QStringLiteral("--overwrite"), main, copy("split/two_singles.xml")});
    EXPECT_EQ(merged.code, 1);
    EXPECT_TRUE(merged.err.contains(U8("没有找到单项工程节点"))) << merged.err.toStdString();
    QFile file(main);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A byte-for-byte comparison shows the refused merge left main.xml untouched.
    EXPECT_EQ(file.readAll(), text);
}

TEST_F(BidFileToolsCli, MergeNamesTheResultAfterTheMainFileByDefault)
{
    const QString main = copy("split/two_singles.xml");
    const QString secondary = copy("split/second_layout.xml");
    // With no --name, the result goes to the main file itself, which already exists, so the merge
    // is refused without --overwrite.
    const CliResult refused = RunCli({QStringLiteral("merge"), main, secondary});
    EXPECT_EQ(refused.code, 1);
    const CliResult merged =
        RunCli({QStringLiteral("merge"), QStringLiteral("--overwrite"), main, secondary});
    ASSERT_EQ(merged.code, 0) << merged.err.toStdString();
    EXPECT_EQ(merged.out.trimmed(), QDir::toNativeSeparators(main));
    // The main file's total becomes the sum of the two files' totals: 1060 + 560 = 1620.
    EXPECT_EQ(ProjectTotal(main).toDouble(), 1060.0 + 560.0);
}

class BidderListCli : public clitest::DemoProjectCli
{
};

TEST_F(BidderListCli, ImportListPrintsTheNewBiddersWithTheirDetails)
{
    // Counted first, so the last check can show that exactly three rows were added and no more.
    const int before = rows(QStringLiteral("select TBRID from TBR")).size();
    const CliResult result = run({QStringLiteral("bidder"), QStringLiteral("import-list"), gcid,
                                  QStringLiteral(BIDREVIEW_TEST_DATA "/registration/bidder_list.xls")});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    // import-list prints one new TBRID per line. The query then takes the rows from the first
    // printed id onward.
    const QStringList ids = result.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(ids.size(), 3);
    const QJsonArray added = rows(QStringLiteral("select TBR, TBBJ, FBLX from TBR where TBRID >= ") +
                                  ids.first() + QStringLiteral(" order by TBRID"));
    ASSERT_EQ(added.size(), 3);
    // added[1] is the second new bidder in TBRID order. Its TBR, TBBJ and FBLX values must match
    // that row of the list file.
    EXPECT_EQ(added[1].toObject().value(QStringLiteral("TBR")).toString(), U8("乙建工集团"));
    EXPECT_EQ(added[1].toObject().value(QStringLiteral("TBBJ")).toDouble(), 980000.0);
    EXPECT_EQ(added[1].toObject().value(QStringLiteral("FBLX")).toInt(), 3);
    EXPECT_EQ(rows(QStringLiteral("select TBRID from TBR")).size(), before + 3);

    // Without detection the defaults start at row 4: the last bidder only.
    const CliResult plain = run({QStringLiteral("bidder"), QStringLiteral("import-list"), gcid,
                                 QStringLiteral(BIDREVIEW_TEST_DATA "/registration/bidder_list.xls"),
                                 QStringLiteral("--no-detect")});
    ASSERT_EQ(plain.code, 0) << plain.err.toStdString();
    // Only the lines this run printed are counted, since the table already holds the three bidders
    // of the first import.
    EXPECT_EQ(plain.out.split(u'\n', Qt::SkipEmptyParts).size(), 1);
}

#if defined(Q_OS_UNIX)
TEST_F(BidderListCli, ImportListRefusesAPipeAtOnce)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("list.xlsx"));
    // The named pipe carries an .xlsx name, so only a check of the file type can refuse it.
    // Opening a FIFO for reading waits for a writer, which is why the refusal has to come before
    // any open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const int before = rows(QStringLiteral("select TBRID from TBR")).size();
    const CliResult result = run({QStringLiteral("bidder"), QStringLiteral("import-list"), gcid, pipe});
    EXPECT_EQ(result.code, 1);
    EXPECT_TRUE(result.err.contains(U8("不是普通文件"))) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("list.xlsx"))) << result.err.toStdString();
    // A refused file must add no bidder row.
    EXPECT_EQ(rows(QStringLiteral("select TBRID from TBR")).size(), before);
}
#endif

} // namespace
