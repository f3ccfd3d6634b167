/*
 * Runs the project lifecycle commands through RunCliIn in an empty temporary home with no demo
 * project. The tests cover creating, listing, querying and deleting projects, the exit codes for
 * bad usage, and how the file name recorded in the registry is resolved. Each test gets its own
 * QTemporaryDir, so projects and ids from one test never reach another.
 */
#include "CliTestSupport.h"
#include "store/Database.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using clitest::CliResult;

namespace {

class LifecycleCli : public ::testing::Test
{
  protected:
    // Every call runs in the same m_dir, so projects created by one call are seen by the next.
    CliResult run(const QStringList& args) { return clitest::RunCliIn(m_dir.path(), args); }
    // Parses stdout as a JSON array. Output that is not an array gives an empty one, which makes
    // the size checks fail rather than crash.
    QJsonArray json(const CliResult& result) { return QJsonDocument::fromJson(result.out.toUtf8()).array(); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(LifecycleCli, NewListQueryDeleteRoundTrip)
{
    const CliResult first = run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("一号工程"),
                                 QStringLiteral("--method"), QStringLiteral("1"), QStringLiteral("--agent"),
                                 QStringLiteral("某代理")});
    ASSERT_EQ(first.code, 0) << first.err.toStdString();
    const QString id = first.out.trimmed();
    // Same name again, now with --number A-1. The list shows this project's file as 一号工程A-1.mdb,
    // so the number keeps the two files apart.
    const CliResult second =
        run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("一号工程"),
             QStringLiteral("--number"), QStringLiteral("A-1")});
    ASSERT_EQ(second.code, 0) << second.err.toStdString();

    const QJsonArray rows =
        json(run({QStringLiteral("project"), QStringLiteral("list"), QStringLiteral("--json")}));
    // The list is newest first. Index 1 is the project made first: GCBH 10000, method 1 shown as
    // 综合评标法, and the agent given.
    ASSERT_EQ(rows.size(), 2);
    const QJsonObject newest = rows.at(0).toObject();
    const QJsonObject oldest = rows.at(1).toObject();
    EXPECT_EQ(QString::number(oldest.value(QStringLiteral("GCID")).toInteger()), id);
    EXPECT_EQ(oldest.value(QStringLiteral("GCBH")).toString(), QStringLiteral("10000"));
    EXPECT_EQ(oldest.value(QStringLiteral("PBBF")).toString(), QStringLiteral("综合评标法"));
    EXPECT_EQ(oldest.value(QStringLiteral("ZBDL")).toString(), QStringLiteral("某代理"));
    EXPECT_TRUE(newest.value(QStringLiteral("File")).toString().endsWith(QStringLiteral("一号工程A-1.mdb")));
    EXPECT_TRUE(
        run({QStringLiteral("project"), QStringLiteral("list")}).out.contains(QStringLiteral("一号工程")));

    const CliResult config =
        run({QStringLiteral("query"), id, QStringLiteral("select value from Config where mc='评标办法'")});
    ASSERT_EQ(config.code, 0) << config.err.toStdString();
    EXPECT_EQ(json(config).at(0).toObject().value(QStringLiteral("value")).toString(), QStringLiteral("1"));
    // A query by project id is refused when it is a delete statement, with a non-zero exit.
    EXPECT_NE(run({QStringLiteral("query"), id, QStringLiteral("delete from Config")}).code, 0);

    ASSERT_EQ(run({QStringLiteral("project"), QStringLiteral("delete"), id}).code, 0);
    EXPECT_EQ(json(run({QStringLiteral("project"), QStringLiteral("list"), QStringLiteral("--json")})).size(),
              1);
    // After the delete, the project's .mdb is gone and its id is unknown. Querying it or deleting
    // it again exits 1, not the usage code 2.
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("评标工程/一号工程.mdb"))));
    EXPECT_EQ(run({QStringLiteral("query"), id, QStringLiteral("select 1")}).code, 1);
    EXPECT_EQ(run({QStringLiteral("project"), QStringLiteral("delete"), id}).code, 1);
}

TEST_F(LifecycleCli, QueryByFileStillWorksAndBadUsageIsTwo)
{
    ASSERT_EQ(run({QStringLiteral("init")}).code, 0);
    // After init, query can name a database file with --db in place of a project id.
    const CliResult byFile = run({QStringLiteral("query"), QStringLiteral("--db"),
                                  QStringLiteral("database/mb.mdb"), QStringLiteral("select 2 as two")});
    ASSERT_EQ(byFile.code, 0) << byFile.err.toStdString();
    EXPECT_EQ(json(byFile).at(0).toObject().value(QStringLiteral("two")).toInt(), 2);

    // Each of these exits 2: a non-numeric id, a missing id, a missing subcommand or name, method
    // 2, --number without its value, id 0, and a surplus argument to list.
    const QList<QStringList> wrong = {
        {QStringLiteral("query"), QStringLiteral("abc"), QStringLiteral("select 1")},
        {QStringLiteral("query"), QStringLiteral("select 1")},
        {QStringLiteral("project")},
        {QStringLiteral("project"), QStringLiteral("new")},
        {QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("x"), QStringLiteral("--method"),
         QStringLiteral("2")},
        {QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("x"), QStringLiteral("--number")},
        {QStringLiteral("project"), QStringLiteral("delete"), QStringLiteral("0")},
        {QStringLiteral("project"), QStringLiteral("list"), QStringLiteral("extra")},
    };
    for (const QStringList& args : wrong)
        EXPECT_EQ(run(args).code, 2) << args.join(u' ').toStdString();
}

TEST_F(LifecycleCli, RecordedFileIsConfinedToTheProjectFolder)
{
    const CliResult created = run({QStringLiteral("project"), QStringLiteral("new"), QStringLiteral("甲")});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    const QString id = created.out.trimmed();
    const QString registryPath = m_dir.filePath(QStringLiteral("database/manage.mdb"));

    // A registry row pointing elsewhere: only the file name counts, so the project still opens from its
    // folder.
    bidreview::store::Database(registryPath)
        .execute(QStringLiteral("UPDATE GC SET File=?1 WHERE GCID=?2"),
                 {QStringLiteral("/elsewhere/甲.mdb"), id});
    EXPECT_EQ(run({QStringLiteral("query"), id, QStringLiteral("select count(*) n from Config")}).code, 0);

    // A name that could only leave the folder is refused with a clear message.
    bidreview::store::Database(registryPath)
        .execute(QStringLiteral("UPDATE GC SET File=?1 WHERE GCID=?2"), {QStringLiteral("C:"), id});
    const CliResult refused = run({QStringLiteral("query"), id, QStringLiteral("select 1")});
    // The refusal uses exit 1, the failure code, rather than the usage code 2.
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("文件名无效"))) << refused.err.toStdString();
}
