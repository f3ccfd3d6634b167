/*
 * Covers the init, --version and query commands, run in process. init must create the home's
 * database files and project folder. query must print rows as a JSON array, refuse writes and
 * unknown tables, and run exactly one statement. Each test that needs a home makes its own
 * temporary one, so the tests share no database.
 */
#include "CliTestSupport.h"
#include "core/ProgramFile.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using clitest::CliResult;

namespace {

CliResult RunCommand(const QStringList& args)
{
    return clitest::RunCli(args);
}

} // namespace

TEST(CliInit, CreatesHomeAndQueryPrintsDatabaseRounding)
{
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    // home names a subfolder that does not exist yet, so init must create the folder itself.
    ASSERT_EQ(RunCommand({QStringLiteral("--home"), home, QStringLiteral("init")}).code, 0);
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/database/manage.mdb")));
    EXPECT_TRUE(QFile::exists(home + QStringLiteral("/database/mb.mdb")));
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/评标工程")).isDir());

    // The expected values fix the database's rounding. 2.5 gives 2 and -2.5 gives -2, so halves go
    // to the even neighbour rather than away from zero. 0.125, which is exact in binary, gives
    // 0.12 for the same reason. 2.675 gives 2.67 because its double value lies just below 2.675.
    const CliResult result = RunCommand(
        {QStringLiteral("--home"), home, QStringLiteral("query"), QStringLiteral("--db"),
         home + QStringLiteral("/database/mb.mdb"),
         QStringLiteral("select round(2.5,0) a, round(0.125,2) b, round(2.675,2) c, round(-2.5,0) d")});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    // Each row is a JSON object keyed by column alias, and at(0) is the single row of this select.
    const QJsonObject row = QJsonDocument::fromJson(result.out.toUtf8()).array().at(0).toObject();
    EXPECT_EQ(row.value(QStringLiteral("a")).toDouble(), 2);
    EXPECT_EQ(row.value(QStringLiteral("b")).toDouble(), 0.12);
    EXPECT_EQ(row.value(QStringLiteral("c")).toDouble(), 2.67);
    EXPECT_EQ(row.value(QStringLiteral("d")).toDouble(), -2);
}

TEST(CliVersion, PrintsTheProgramsVersion)
{
    const CliResult result = RunCommand({QStringLiteral("--version")});
    EXPECT_EQ(result.code, 0);
    // The printed line is the program name, one space, the version text and a newline, with
    // nothing else.
    EXPECT_EQ(result.out, QStringLiteral("bidreview-cli %1\n").arg(bidreview::core::ProgramVersionText()));
}

TEST(CliQuery, RefusesWritesAndReportsErrors)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(RunCommand({QStringLiteral("--home"), home, QStringLiteral("init")}).code, 0);
    const CliResult write =
        RunCommand({QStringLiteral("--home"), home, QStringLiteral("query"), QStringLiteral("--db"),
                    QStringLiteral("database/manage.mdb"), QStringLiteral("delete from GC")});
    EXPECT_NE(write.code, 0);
    EXPECT_FALSE(write.err.isEmpty());
    const CliResult bad =
        RunCommand({QStringLiteral("--home"), home, QStringLiteral("query"), QStringLiteral("--db"),
                    QStringLiteral("database/manage.mdb"), QStringLiteral("select * from nowhere")});
    // A statement that fails but is not a write exits 1 and names the unknown table in its error.
    EXPECT_EQ(bad.code, 1);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("nowhere")));
    EXPECT_EQ(RunCommand({QStringLiteral("--home"), home, QStringLiteral("query"), QStringLiteral("--db"),
                          QStringLiteral("database/none.mdb"), QStringLiteral("select 1")})
                  .code,
              1);
    // An unknown command exits 2, which sets usage errors apart from exit 1 for a command that
    // failed.
    EXPECT_EQ(RunCommand({QStringLiteral("frobnicate")}).code, 2);
}

// Text after the statement would be dropped without a word; blanks, comments and semicolons are harmless.
TEST(CliQuery, RunsOneStatementOnly)
{
    QTemporaryDir dir;
    const QString home = dir.path();
    ASSERT_EQ(RunCommand({QStringLiteral("--home"), home, QStringLiteral("init")}).code, 0);
    // Each call runs against the same initialized home and the same manage.mdb.
    const auto query = [&](const char* sql) {
        return RunCommand({QStringLiteral("--home"), home, QStringLiteral("query"), QStringLiteral("--db"),
                           QStringLiteral("database/manage.mdb"), QString::fromUtf8(sql)});
    };
    // Trailing semicolons, a line comment and a block comment after the single statement are all
    // accepted.
    for (const char* sql :
         {"select 1 as one;", "select 1 as one; -- the first\n", "select 1 as one /* a */ ; \n\t"}) {
        const CliResult result = query(sql);
        ASSERT_EQ(result.code, 0) << sql << ": " << result.err.toStdString();
        const QJsonArray rows = QJsonDocument::fromJson(result.out.toUtf8()).array();
        EXPECT_EQ(rows.at(0).toObject().value(QStringLiteral("one")).toInt(), 1) << sql;
    }
    for (const char* sql :
         {"select 1; select 2", "select 1; delete from GC", "select 1; nonsense", "select 1;; select 2"}) {
        const CliResult result = query(sql);
        EXPECT_NE(result.code, 0) << sql;
        EXPECT_TRUE(result.err.contains(QStringLiteral("only one statement")))
            << sql << ": " << result.err.toStdString();
        EXPECT_TRUE(result.out.isEmpty()) << sql;
    }
}
