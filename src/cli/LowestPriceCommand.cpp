#include "CliContext.h"
#include "CliNumbers.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "LineField.h"
#include "ProjectSession.h"
#include "core/NumberText.h"
#include "registration/BidderSummary.h"
#include "review/score/LowestControlPrice.h"
#include "store/Database.h"
#include "store/RowSet.h"

#include <cmath>

namespace bidreview::cli {

namespace {

const QString kUsage = QStringLiteral("usage: bidreview-cli [--home DIR] lowest-price GCID K");

// K as typed on purpose: a text that is no number is refused rather than read as 0, which would
// put the lowest control price on the control price itself.
double PercentArgument(const QString& text)
{
    return NumberArgument(text.trimmed(), QStringLiteral("K（百分比）"), 0, 100);
}

void PrintBidders(QTextStream& out, store::Database& db)
{
    out << "TBRID\tFBLX\tGCZJ\tTBR\n";
    store::RowSet rows = registration::BidderSummary(db);
    for (; !rows.atEnd(); rows.next())
        out << rows.value(0).toLongLong() << '\t' << rows.value(1).toString() << '\t'
            << (rows.value(2).isNull() ? QString() : core::FloatText(rows.value(2).toDouble())) << '\t'
            << LineField(rows.value(3).toString()) << "\n";
}

} // namespace

// "计算控制价": the lowest control price from K, then the price limits and the reserves of every bidder.
// Prints the lowest control price and the bidders' codes after it.
int CommandLowestPrice(CliContext& context)
{
    if (context.args.size() != 2)
        throw UsageError{kUsage};
    const double k = PercentArgument(context.args.at(1));
    CliPrompter prompter(context.err);
    ProjectSession session(context, context.args.first(), prompter);
    const double lowest = review::ComputeLowestControlPrice(session.db(), session.data().parameters(), k);
    context.out << "lowestKZJ\t" << core::FloatText(lowest) << "\n";
    PrintBidders(context.out, session.db());
    return 0;
}

const CommandInfo& LowestPriceCommand()
{
    static const CommandInfo info{
        "lowest-price",
        CommandLowestPrice,
        "lowest-price GCID K            lowest control price from K (percent), then the price limits",
        {},
        "bidreview-cli lowest-price 1 95"};
    return info;
}

} // namespace bidreview::cli
