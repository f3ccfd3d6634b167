/*
 * Sets the period and quality scores of the benchmark screen and prints the stored rows. With
 * --full, every bidder gets the full scores taken from the project parameters. Otherwise one
 * bidder's typed values are saved, after the TBRID has been checked as a bidder. Either way,
 * PartScoreRows is then printed for the bidder variable, which stays 0 in the --full case.
 */
#include "CliContext.h"
#include "CliNumbers.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "ProjectSession.h"
#include "core/CellExpression.h"
#include "core/EngineError.h"
#include "review/score/ScoreEdits.h"
#include "store/Database.h"

#include <optional>

namespace bidreview::cli {

namespace {

const QString kUsage = QStringLiteral(
    "usage: bidreview-cli [--home DIR] scores GCID --full | scores GCID TBRID [--period X] [--quality Y]");

// A typed cell goes through the calculator the benchmark grid uses, so "30*0.9" is as good as 27.
std::optional<double> CellValue(const CliContext& context, const char* option)
{
    const std::optional<QString> text = context.options.value(option);
    // An absent option stays nullopt, which SavePartScores receives as a value distinct from a
    // typed 0.
    if (!text)
        return std::nullopt;
    return core::EvaluateCellExpression(*text);
}

void PrintScores(CliContext& context, store::Database& db, qint64 bidder)
{
    for (const review::PartScores& scores : review::PartScoreRows(db, bidder))
        context.out << scores.bidder << '\t' << scores.period.toString() << '\t' << scores.quality.toString()
                    << "\n";
}

qint64 BidderOf(const QString& text)
{
    return KeyArgument(text, QStringLiteral("TBRID"));
}

} // namespace

// scores GCID --full | scores GCID TBRID [--period X] [--quality Y]: the period and quality scores of
// the benchmark screen ("设置工期得分", "设置质量得分", or a bidder's typed cells); prints
// TBRID<TAB>GQScore<TAB>ZLScore for the bidders written.
int CommandScores(CliContext& context)
{
    QStringList args = context.args;
    const bool full = context.options.isSet("full");
    // Both expressions are evaluated before the argument count is checked and before the project
    // opens.
    const std::optional<double> period = CellValue(context, "period");
    const std::optional<double> quality = CellValue(context, "quality");
    // Examples: "scores 1 --full" passes, but "scores 1 --full --period 5" does not. "scores 1 2"
    // passes with neither value, and "scores 1" without --full is a usage error.
    if (full ? (args.size() != 1 || period || quality) : args.size() != 2)
        throw UsageError{kUsage};
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.first(), prompter);
    qint64 bidder = 0;
    if (full) {
        review::GiveFullScores(session.db(), session.data().parameters());
    } else {
        bidder = BidderOf(args.at(1));
        // The bidder is checked before anything is saved. An unknown TBRID, or the control price,
        // raises an error without writing.
        RequireBidder(session.db(), bidder);
        review::SavePartScores(session.db(), bidder, period, quality);
    }
    PrintScores(context, session.db(), bidder);
    return 0;
}

const CommandInfo& ScoresCommand()
{
    static const CommandInfo info{"scores",
                                  CommandScores,
                                  "scores GCID --full | GCID TBRID [--period X] [--quality Y]  period and "
                                  "quality scores of the bidders",
                                  {{"full", nullptr, "every bidder the full period and quality scores"},
                                   {"period", "X", "the period score (an amount entry: 5*0.8 works)"},
                                   {"quality", "Y", "the quality score"}},
                                  "bidreview-cli scores 1 2 --period 5*0.8 --quality 3"};
    return info;
}

} // namespace bidreview::cli
