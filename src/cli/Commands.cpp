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
        {"calc", CommandCalc, "calc EXPR                     the value an amount cell stores for that entry"},
        {"demo", CommandDemo,
         "demo                          create the project 示例工程 from generated bid files"},
        {"review", CommandReview,
         "review GCID [STAGE ...] [--json]  run review stages (conformity, negative, fees) for the bidders"},
        {"reject", CommandReject,
         "reject GCID TBRID CODE        the reject tick of the screen with that code (3-16)"},
        {"unreject", CommandUnreject,
         "unreject GCID TBRID CODE      clear that tick: the bidder is back in review"},
        {"void", CommandVoid, "void GCID TBRID [REASON ...]  declare the bid void with these reasons"},
        {"main", CommandMain,
         "main GCID bill|measure|material KEY ... [--off]  mark control-price main items and materials"},
        {"lowest-price", CommandLowestPrice,
         "lowest-price GCID K            lowest control price from K (percent), then the price limits"},
        {"param", CommandParam, "param GCID [NAME [VALUE]]     list, read or write an evaluation parameter"},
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
