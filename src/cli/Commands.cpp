#include "Commands.h"

namespace bidreview::cli {

const std::vector<CommandInfo>& allCommands()
{
    static const std::vector<CommandInfo> commands{
        {"init", commandInit, "init                          create the home folder, registry and template database"},
        {"query", commandQuery, "query --db FILE SQL           one read-only statement on a database file, rows as JSON"},
    };
    return commands;
}

CommandFunction findCommand(const QString& name)
{
    for (const CommandInfo& command : allCommands())
        if (name == QLatin1String(command.name))
            return command.function;
    return nullptr;
}

} // namespace bidreview::cli
