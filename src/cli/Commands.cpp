#include "Commands.h"

namespace bidreview::cli {

const std::vector<CommandInfo>& AllCommands()
{
    static const std::vector<CommandInfo> commands{
        {"init", CommandInit,
         "init                          create the home folder, registry and template database"},
        {"query", CommandQuery,
         "query (--db FILE | GCID) SQL  one read-only statement on a database file or a project, rows as "
         "JSON"},
        {"project", CommandProject,
         "project new NAME [--number NO] [--method 0|1] [--agent TEXT] | list [--json] | delete GCID"},
        {"settings", CommandSettings,
         "settings get|set SECTION KEY [VALUE]  read or write a key of 系统设置.ini"},
        {"control", CommandControl,
         "control add GCID NAME FILE | import-folder GCID [--keep-control] [--keep-bidders]"},
        {"bidder", CommandBidder,
         "bidder add GCID NAME FILE... [--no-order-match] | import-folder GCID [--again] | list-files GCID "
         "[--save FILE]"},
        {"bidders", CommandBidders, "bidders GCID [--json]         every TBR row of the project"},
        {"demo", CommandDemo,
         "demo                          create the project 示例工程 from generated bid files"},
    };
    return commands;
}

CommandFunction FindCommand(const QString& name)
{
    for (const CommandInfo& command : AllCommands())
        if (name == QLatin1String(command.name))
            return command.function;
    return nullptr;
}

} // namespace bidreview::cli
