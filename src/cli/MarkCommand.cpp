/*
 * Implements the mark command for the unreasonable-price screens. It marks or clears the
 * unreasonable prices of bill or measure items for one bidder or for all of them. The arguments
 * are parsed before the project opens. The review context is then built from the project data and
 * the home settings, and a project without a control price or an unknown bidder is refused.
 * MarkUnreasonablePrices runs before CountMarkedUnreasonableItems produces the printed count.
 */
#include "CliContext.h"
#include "CliNumbers.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "ProjectSession.h"
#include "core/EngineError.h"
#include "core/SysConfig.h"
#include "review/unreasonable/UnreasonableMarks.h"
#include "store/Database.h"

namespace bidreview::cli {

namespace {

const QString kUsage =
    QStringLiteral("usage: bidreview-cli [--home DIR] mark GCID bill|measure TBRID|all [--clear]");

review::ItemTable TableOf(const QString& kind)
{
    if (kind == QLatin1String("bill"))
        return review::ItemTable::BillItems;
    if (kind == QLatin1String("measure"))
        return review::ItemTable::MeasureItems;
    throw UsageError{kUsage};
}

qint64 BidderOf(const QString& text)
{
    // The text all stands for every bidder as review::kAllBidders. Any other text is parsed as a
    // TBRID key.
    if (text == QLatin1String("all"))
        return review::kAllBidders;
    return KeyArgument(text, QStringLiteral("TBRID"));
}

void RequireBidderOrAll(store::Database& db, qint64 bidder)
{
    // kAllBidders names no single bidder, so it skips the registration check.
    if (bidder != review::kAllBidders)
        RequireBidder(db, bidder);
}

} // namespace

// The bulk commands of the unreasonable-price screens; prints how many items of every bid carry the
// mark afterwards.
int CommandMark(CliContext& context)
{
    QStringList args = context.args;
    const bool mark = !context.options.isSet("clear");
    if (args.size() != 3)
        throw UsageError{kUsage};
    const review::ItemTable table = TableOf(args.at(1));
    const qint64 bidder = BidderOf(args.at(2));
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.first(), prompter);
    store::Database& db = session.db();
    const core::SysConfig settings(context.home.settingsPath());
    const review::ReviewContext review = review::ReviewContextOf(session.data(), settings);
    // A control of zero or less means the project has no control price to compare against.
    if (review.control <= 0)
        throw core::EngineError(QStringLiteral("the project has no control price"));
    RequireBidderOrAll(db, bidder);
    review::MarkUnreasonablePrices(db, review, table, mark, bidder);
    context.out << review::CountMarkedUnreasonableItems(db, table, review.control) << "\n";
    return 0;
}

const CommandInfo& MarkCommand()
{
    static const CommandInfo info{
        "mark",
        CommandMark,
        "mark GCID bill|measure TBRID|all [--clear]  mark (or clear) the bidder's unreasonable prices",
        {{"clear", nullptr, "clear the marks instead"}},
        "bidreview-cli mark 1 bill all"};
    return info;
}

} // namespace bidreview::cli
