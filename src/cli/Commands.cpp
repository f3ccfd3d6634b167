#include "Commands.h"

namespace bidreview::cli {

const std::vector<CommandInfo>& allCommands()
{
    static const std::vector<CommandInfo> commands{
        {"init", commandInit, "init                          create the home folder, registry and template database"},
        {"query", commandQuery, "query (--db FILE | GCID) SQL  one read-only statement on a database file or a project, rows as JSON"},
        {"project", commandProject, "project new NAME [--number NO] [--method 0|1] [--agent TEXT] | list [--json] | delete GCID"},
        {"settings", commandSettings, "settings get|set SECTION KEY [VALUE]  read or write a key of 系统设置.ini"},
        {"control", commandControl, "control add GCID NAME FILE | import-folder GCID [--keep-control] [--keep-bidders]"},
        {"bidder", commandBidder, "bidder add GCID NAME FILE... [--no-order-match] | import-folder GCID | list-files GCID [--save FILE]"},
        {"bidders", commandBidders, "bidders GCID [--json]         every TBR row of the project"},
        {"demo", commandDemo, "demo                          create the project 示例工程 from generated bid files"},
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
