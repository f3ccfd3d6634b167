#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace bidreview::cli {

struct CliContext;
using CommandFunction = int (*)(CliContext&);

struct CommandInfo
{
    const char* name;
    CommandFunction function;
    const char* usage; // one line, shown by --help
};

// Every command of bidreview-cli; add a line to the table in Commands.cpp for a new one.
const std::vector<CommandInfo>& allCommands();
// The command of that name, or nullptr.
CommandFunction findCommand(const QString& name);

int commandInit(CliContext& context);
int commandQuery(CliContext& context);
int commandProject(CliContext& context);
// Shared by the two forms of query: one read-only statement on a database file, rows as JSON.
int runReadOnlyQuery(CliContext& context, const QString& path, const QString& sql);
// query GCID SQL: the statement on the database of that registered project.
int queryProject(CliContext& context, const QString& projectId, const QString& sql);
int commandSettings(CliContext& context);
int commandControl(CliContext& context);
// control import-folder GCID [--keep-control] [--keep-bidders]: the batch import of control-price files.
int controlImportFolder(CliContext& context, QStringList args);
int commandBidder(CliContext& context);
int commandBidders(CliContext& context);
int commandDemo(CliContext& context);

} // namespace bidreview::cli
