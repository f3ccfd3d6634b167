#pragma once

#include "CliRunner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace clitest {

struct CliResult
{
    int code = 0;
    QString out;
    QString err;
};

// Runs the command line as a user's script would and keeps what it printed.
inline CliResult RunCli(const QStringList& args)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int code = bidreview::cli::RunCommandLine(args, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

// The same against one home folder.
inline CliResult RunCliIn(const QString& home, const QStringList& args)
{
    return RunCli(QStringList{QStringLiteral("--home"), home} + args);
}

// A home folder with the demo project, as a user's script meets it after "demo".
class DemoProjectCli : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const CliResult demo = run({QStringLiteral("demo")});
        ASSERT_EQ(demo.code, 0) << demo.err.toStdString();
        gcid = demo.out.section(u'\n', 0, 0).trimmed();
    }

    CliResult run(const QStringList& args) { return RunCliIn(m_home.path(), args); }

    // The rows of one query on the demo project.
    QJsonArray rows(const QString& sql)
    {
        const CliResult result = run({QStringLiteral("query"), gcid, sql});
        EXPECT_EQ(result.code, 0) << result.err.toStdString();
        return QJsonDocument::fromJson(result.out.toUtf8()).array();
    }

    QTemporaryDir m_home;
    QString gcid;
};

} // namespace clitest
