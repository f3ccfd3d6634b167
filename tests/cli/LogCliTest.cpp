/*
 * Checks the log command on the demo project. It covers filtering entries by bidder, stage and
 * date, and the user recorded with each entry. It also covers log verify, which reports the entry
 * count and a final hash and checks them against a value given with --expect.
 */
#include "CliTestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using clitest::CliResult;

namespace {

class LogCli : public clitest::DemoProjectCli
{
  protected:
    // Adds --json and the given filters to a log call. On a non-zero exit the failure is recorded,
    // but the parsed, possibly empty, array is still returned.
    QJsonArray log(const QStringList& options)
    {
        const CliResult result =
            run(QStringList{QStringLiteral("log"), gcid, QStringLiteral("--json")} + options);
        EXPECT_EQ(result.code, 0) << result.err.toStdString();
        return QJsonDocument::fromJson(result.out.toUtf8()).array();
    }
};

TEST_F(LogCli, ListsTheDecisionsOfTheCommandLineWithItsUser)
{
    ASSERT_EQ(run({QStringLiteral("reject"), gcid, QStringLiteral("2"), QStringLiteral("13")}).code, 0);
    // Rejecting bidder 2 with code 13 leaves exactly one entry for that bidder and stage,
    // recording FBLX going from 0 to 13.
    const QJsonArray rows = log(
        {QStringLiteral("--bidder"), QStringLiteral("2"), QStringLiteral("--stage"), QStringLiteral("13")});
    ASSERT_EQ(rows.size(), 1);
    const QJsonObject row = rows.at(0).toObject();
    EXPECT_EQ(row.value(QStringLiteral("action")).toString(), QStringLiteral("否决勾选"));
    EXPECT_EQ(row.value(QStringLiteral("bidder")).toInt(), 2);
    EXPECT_EQ(row.value(QStringLiteral("before")).toString(), QStringLiteral("FBLX=0"));
    EXPECT_EQ(row.value(QStringLiteral("after")).toString(), QStringLiteral("FBLX=13"));
    EXPECT_TRUE(row.value(QStringLiteral("user")).toString().startsWith(QStringLiteral("命令行 ")));
    // The demo's bidders were added outside a project session, by the command line all the same.
    for (const QJsonValue& entry : log({}))
        EXPECT_TRUE(
            entry.toObject().value(QStringLiteral("user")).toString().startsWith(QStringLiteral("命令行 ")))
            << entry.toObject().value(QStringLiteral("action")).toString().toStdString();
    // A date after every entry gives an empty list; a word that is not a date is a usage error.
    EXPECT_TRUE(log({QStringLiteral("--since"), QStringLiteral("2999-01-01")}).isEmpty());
    EXPECT_EQ(run({QStringLiteral("log"), gcid, QStringLiteral("--since"), QStringLiteral("yesterday")}).code,
              2);
}

TEST_F(LogCli, VerifyPrintsTheFinalHashAndRefusesAnotherOne)
{
    ASSERT_EQ(run({QStringLiteral("reject"), gcid, QStringLiteral("2"), QStringLiteral("13")}).code, 0);
    const int entries = log({}).size();
    const CliResult ok = run({QStringLiteral("log"), QStringLiteral("verify"), gcid});
    ASSERT_EQ(ok.code, 0) << ok.out.toStdString() << ok.err.toStdString();
    // The output has four words: ok, the entry count, a third word and a 64-character hash.
    // count:hash becomes the --expect anchor.
    const QStringList words = ok.out.trimmed().split(u' ');
    ASSERT_EQ(words.size(), 4) << ok.out.toStdString();
    EXPECT_EQ(words.at(0), QStringLiteral("ok"));
    EXPECT_EQ(words.at(1).toInt(), entries);
    EXPECT_EQ(words.at(3).size(), 64);
    const QString anchor = words.at(1) + u':' + words.at(3);
    EXPECT_EQ(
        run({QStringLiteral("log"), QStringLiteral("verify"), gcid, QStringLiteral("--expect"), anchor}).code,
        0);
    // With the same count and the hash replaced by 64 f's, verify exits 1 and prints broken
    // followed by the count.
    const CliResult forged =
        run({QStringLiteral("log"), QStringLiteral("verify"), gcid, QStringLiteral("--expect"),
             words.at(1) + QStringLiteral(":") + QString(64, u'f')});
    EXPECT_EQ(forged.code, 1);
    EXPECT_TRUE(forged.out.startsWith(QStringLiteral("broken ") + words.at(1))) << forged.out.toStdString();
}

} // namespace
