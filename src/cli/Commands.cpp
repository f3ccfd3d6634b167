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
         "[--save FILE] | import-list GCID FILE [--columns N,P,Q,M] [--start ROW] [--no-detect]"},
        {"bidders", CommandBidders, "bidders GCID [--json]         every TBR row of the project"},
        {"calc", CommandCalc, "calc EXPR                     the value an amount cell stores for that entry"},
        {"demo", CommandDemo,
         "demo [--method 0|1]           create the project 示例工程 from generated bid files"},
        {"review", CommandReview,
         "review GCID [STAGE ...] [--redo] [--json]  run review stages (correction, conformity, ...) for the "
         "bidders"},
        {"consumption", CommandConsumption,
         "consumption GCID TBRID [--mode 0-3] [--json]  control resources with the bidder's consumption"},
        {"mark", CommandMark,
         "mark GCID bill|measure TBRID|all [--clear]  mark (or clear) the bidder's unreasonable prices"},
        {"reject", CommandReject,
         "reject GCID TBRID CODE        the reject tick of the screen with that code (3-16)"},
        {"unreject", CommandUnreject,
         "unreject GCID TBRID CODE      clear that tick: the bidder is back in review"},
        {"void", CommandVoid, "void GCID TBRID [REASON ...]  declare the bid void with these reasons"},
        {"main", CommandMain,
         "main GCID bill|measure|material KEY ... [--off]  mark control-price main items and materials"},
        {"lowest-price", CommandLowestPrice,
         "lowest-price GCID K            lowest control price from K (percent), then the price limits"},
        {"log", CommandLog,
         "log GCID [--bidder TBRID] [--stage CODE] [--since DATE] [--json] | verify GCID [--expect N:HASH]  "
         "the "
         "decision record"},
        {"archive", CommandArchive,
         "archive GCID FILE.zip | verify FILE.zip  the sealed archive of an evaluation (database, tables, "
         "record, "
         "manifest)"},
        {"judge", CommandJudge,
         "judge GCID add NAME [CATEGORY] | list [--json] | delete ID  the judges of a project"},
        {"vote", CommandVote,
         "vote GCID CODE JUDGE_ID TBRID yes|no  a judge's vote in review 4, 5 or 6 (majority rule)"},
        {"param", CommandParam, "param GCID [NAME [VALUE]]     list, read or write an evaluation parameter"},
        {"scores", CommandScores,
         "scores GCID --full | GCID TBRID [--period X] [--quality Y]  period and quality scores of the "
         "bidders"},
        {"split", CommandSplit, "split [--by single|unit] FILE...  one bid file per single or unit project"},
        {"merge", CommandMerge,
         "merge [--by single|unit] [--name NAME] [--overwrite] MAIN SECONDARY...  append bid files to MAIN"},
        {"conclusions", CommandConclusions,
         "conclusions GCID [--json]     the stored review conclusions of the bidders (review ... conclusions "
         "builds them)"},
        {"report", CommandReport,
         "report list | GCID N...|all [--pdf DIR] [--xlsx DIR] [--html DIR]  write the review tables"},
        {"compare", CommandCompare,
         "compare GCID [--table bill|measure|material] [--node KEY] [--main] [--cv X] [--z X] "
         "[--json | --xlsx FILE]  the bidders' unit prices beside the control price, row by row"},
        {"similarity", CommandSimilarity,
         "similarity GCID [--json] [--xlsx FILE]  bid similarity of every pair of bidders and the market "
         "screens"},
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
