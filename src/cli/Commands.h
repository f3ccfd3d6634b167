#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace bidreview::cli {

struct CliContext;
using CommandFunction = int (*)(CliContext&);

// One option a command accepts, "--name" or "--name VALUE".
struct OptionInfo
{
    const char* name;  // without the dashes
    const char* value; // the value's placeholder, nullptr for a flag
    const char* help;
};

// What a command is, declared once in the command's own file: the general help lists its usage line,
// "COMMAND --help" and "help COMMAND" print all of it, and its arguments are checked against its options
// before it runs.
struct CommandInfo
{
    const char* name;
    CommandFunction function;
    const char* usage; // one line: the arguments, then what the command does
    std::vector<OptionInfo> options;
    const char* example; // one command line a user can try
};

// Every command of bidreview-cli in the order the general help lists them; a new command declares its
// CommandInfo in its file and adds it to the list in Commands.cpp.
const std::vector<const CommandInfo*>& AllCommands();
// The command of that name, or nullptr.
const CommandInfo* FindCommand(const QString& name);

// The declarations, one per command file.
const CommandInfo& InitCommand();
const CommandInfo& QueryCommand();
const CommandInfo& ProjectCommand();
const CommandInfo& SettingsCommand();
const CommandInfo& ControlCommand();
const CommandInfo& BidderCommand();
const CommandInfo& BiddersCommand();
const CommandInfo& CalcCommand();
const CommandInfo& DemoCommand();
const CommandInfo& ReviewCommand();
const CommandInfo& ConsumptionCommand();
const CommandInfo& MarkCommand();
const CommandInfo& RejectCommand();
const CommandInfo& UnrejectCommand();
const CommandInfo& VoidCommand();
const CommandInfo& MainCommand();
const CommandInfo& LowestPriceCommand();
const CommandInfo& JudgeCommand();
const CommandInfo& VoteCommand();
const CommandInfo& ParamCommand();
const CommandInfo& ScoresCommand();
const CommandInfo& SplitCommand();
const CommandInfo& MergeCommand();
const CommandInfo& ConclusionsCommand();
const CommandInfo& ReportCommand();
const CommandInfo& CompareCommand();
const CommandInfo& SimilarityCommand();
const CommandInfo& LogCommand();
const CommandInfo& ArchiveCommand();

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
