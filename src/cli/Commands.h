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
const std::vector<CommandInfo>& AllCommands();
// The command of that name, or nullptr.
CommandFunction FindCommand(const QString& name);

int CommandInit(CliContext& context);
int CommandQuery(CliContext& context);
int CommandProject(CliContext& context);
// Shared by the two forms of query: one read-only statement on a database file, rows as JSON.
int RunReadOnlyQuery(CliContext& context, const QString& path, const QString& sql);
// query GCID SQL: the statement on the database of that registered project.
int QueryProject(CliContext& context, const QString& projectId, const QString& sql);
int CommandSettings(CliContext& context);
int CommandControl(CliContext& context);
// control import-folder GCID [--keep-control] [--keep-bidders]: the batch import of control-price files.
int ControlImportFolder(CliContext& context, QStringList args);
int CommandBidder(CliContext& context);
// bidder import-list GCID FILE [--columns N,P,Q,M] [--start ROW] [--no-detect]: bidders from a sheet.
int BidderImportList(CliContext& context, QStringList args);
int CommandBidders(CliContext& context);
int CommandDemo(CliContext& context);
int CommandReview(CliContext& context);
int CommandConsumption(CliContext& context);
int CommandMark(CliContext& context);
int CommandReject(CliContext& context);
int CommandUnreject(CliContext& context);
int CommandVoid(CliContext& context);
int CommandMain(CliContext& context);
int CommandParam(CliContext& context);
int CommandScores(CliContext& context);
int CommandJudge(CliContext& context);
int CommandVote(CliContext& context);
int CommandLowestPrice(CliContext& context);
int CommandCalc(CliContext& context);
int CommandSplit(CliContext& context);
int CommandMerge(CliContext& context);
int CommandReport(CliContext& context);
int CommandCompare(CliContext& context);
int CommandSimilarity(CliContext& context);
int CommandConclusions(CliContext& context);
int CommandLog(CliContext& context);
int CommandArchive(CliContext& context);

} // namespace bidreview::cli
