/*
 * Drives the `report` command as a separate process through `CliProcess` in the demo home, and
 * checks the numbered report list, the PDF and XLSX files written per report, and the failures. A
 * missing template stops the run part way through, a broken dataset stops it with the database's
 * message, and missing or invalid arguments give exit code 2.
 */
#include "CliProcessSupport.h"
#include "CliTestSupport.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace clitest {

namespace {

// Reports are laid out with fonts, so they are made by the program itself, as a user's script runs it.
class ReportCli : public DemoProjectCli
{
  protected:
    // The arguments follow `report`, and the process runs with the test home as its folder;
    // `finish` gives its exit code and output.
    CliResult report(const QStringList& args)
    {
        CliProcess process(m_home.path(), QStringList{u"report"_s} + args);
        return process.finish();
    }
    // A fresh temporary output folder for each test.
    QTemporaryDir out;
};

} // namespace

TEST_F(ReportCli, ListsTheThirteenReportsNumbered)
{
    const CliResult result = report({u"list"_s});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    // Each line is the report number, a tab and the report name.
    const QStringList lines = result.out.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines.first(), u"1\t造价偏差"_s);
    EXPECT_EQ(lines.last(), u"13\t商务文件详细评审表"_s);
}

TEST_F(ReportCli, WritesEachReportInEveryFormatAskedFor)
{
    const QString pdf = out.filePath(u"pdf"_s);
    const QString xlsx = out.filePath(u"xlsx"_s);
    // Reports 1 and 10, each into the folder given for its format; file names are the number, a
    // space and the report name.
    const CliResult result = report({gcid, u"1"_s, u"10"_s, u"--pdf"_s, pdf, u"--xlsx"_s, xlsx});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
    for (const QString& name : {u"1 造价偏差"_s, u"10 报价负数"_s}) {
        QFile file(QDir(pdf).filePath(name + u".pdf"_s));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        // A real PDF starts with the five bytes `%PDF-`.
        EXPECT_TRUE(file.read(5) == "%PDF-");
        EXPECT_TRUE(QFile::exists(QDir(xlsx).filePath(name + u".xlsx"_s)));
    }
    // No HTML was asked for, so no HTML folder appears.
    EXPECT_FALSE(QFile::exists(out.filePath(u"html"_s)));
}

TEST_F(ReportCli, AMissingTemplateStopsWithAnErrorAfterTheReportsBeforeIt)
{
    // The template of report 10 is removed, and the reports are asked for in the order 1, 10, 5.
    ASSERT_TRUE(QFile::remove(QDir(m_home.path()).filePath(u"report/报价负数.html"_s)));
    const CliResult result = report({gcid, u"1"_s, u"10"_s, u"5"_s, u"--html"_s, out.path()});
    EXPECT_EQ(result.code, 1);
    EXPECT_TRUE(result.err.contains(u"报表模板不存在"_s)) << result.err.toStdString();
    // Report 1, which comes before 10, is written; report 5, which comes after it, never is.
    EXPECT_TRUE(QFile::exists(out.filePath(u"1 造价偏差.html"_s)));
    EXPECT_FALSE(QFile::exists(out.filePath(u"5 废标原因报表.html"_s)));
}

TEST_F(ReportCli, AFailingDatasetStopsWithTheDatabaseMessage)
{
    // The project without its measure items table: the statement of report 4 cannot run.
    const QDir projects(QDir(m_home.path()).filePath(u"评标工程"_s));
    const QStringList files = projects.entryList({u"*.mdb"_s}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 1);
    {
        bidreview::store::Database db(projects.filePath(files.first()));
        db.execute(u"DROP TABLE DECS"_s);
    }
    const CliResult result = report({gcid, u"4"_s, u"--pdf"_s, out.path()});
    EXPECT_EQ(result.code, 1);
    EXPECT_TRUE(result.err.contains(u"DECS"_s)) << result.err.toStdString();
}

TEST_F(ReportCli, WithoutAnOutputFolderItIsAUsageError)
{
    // No output format is a usage error, and so is report number 99 even with a format given.
    EXPECT_EQ(report({gcid, u"1"_s}).code, 2);
    EXPECT_EQ(report({gcid, u"99"_s, u"--pdf"_s, out.path()}).code, 2);
}

} // namespace clitest
