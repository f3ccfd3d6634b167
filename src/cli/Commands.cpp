/*
 * Builds the list of every command declaration once and looks commands up by name. The list is a
 * function-local static, so each declaration function runs only on the first call and later calls
 * get the same vector. FindCommand walks the list in order and returns the first exact name match,
 * or nullptr.
 */
#include "Commands.h"

namespace bidreview::cli {

const std::vector<const CommandInfo*>& AllCommands()
{
    static const std::vector<const CommandInfo*> commands{
        &InitCommand(),        &QueryCommand(),    &ProjectCommand(),     &SettingsCommand(),
        &ControlCommand(),     &BidderCommand(),   &BiddersCommand(),     &CalcCommand(),
        &DemoCommand(),        &ReviewCommand(),   &ConsumptionCommand(), &MarkCommand(),
        &RejectCommand(),      &UnrejectCommand(), &VoidCommand(),        &MainCommand(),
        &LowestPriceCommand(), &JudgeCommand(),    &VoteCommand(),        &ParamCommand(),
        &ScoresCommand(),      &SplitCommand(),    &MergeCommand(),       &ConclusionsCommand(),
        &ReportCommand(),      &CompareCommand(),  &SimilarityCommand(),  &LogCommand(),
        &ArchiveCommand(),
    };
    return commands;
}

const CommandInfo* FindCommand(const QString& name)
{
    for (const CommandInfo* command : AllCommands())
        if (name == QLatin1String(command->name))
            return command;
    return nullptr;
}

} // namespace bidreview::cli
