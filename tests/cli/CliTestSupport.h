#pragma once

#include "CliRunner.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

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

} // namespace clitest
