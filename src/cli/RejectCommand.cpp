/*
 * Implements reject and unreject, which both go through RejectTick. RejectTick needs exactly three
 * arguments. It parses the bidder key and the stage code before opening the project, then sets or
 * clears that code's reject tick for the bidder. Finally it prints the bidder and the code the
 * bidder now has.
 */
#include "CliContext.h"
#include "CliNumbers.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "ProjectSession.h"
#include "core/EngineError.h"
#include "review/status/RejectTick.h"
#include "review/status/RejectionCode.h"
#include "store/Database.h"

namespace bidreview::cli {

namespace {

// reject and unreject: the reject tick of the screen with that stage code, ticked or cleared.
int RejectTick(CliContext& context, bool ticked)
{
    const QString command = ticked ? QStringLiteral("reject") : QStringLiteral("unreject");
    if (context.args.size() != 3)
        throw UsageError{QStringLiteral("usage: bidreview-cli [--home DIR] %1 GCID TBRID CODE").arg(command)};
    const qint64 bidder = KeyArgument(context.args.at(1), QStringLiteral("TBRID"));
    // The code is bounded by 3 and 16, the range the help line gives as (3-16).
    const int code = int(IntegerArgument(context.args.at(2), QStringLiteral("CODE"), 3, 16));
    CliPrompter prompter(context.err);
    // Both numbers are parsed before the session opens, so a bad TBRID or CODE fails without
    // touching the registry or the project.
    ProjectSession session(context, context.args.first(), prompter);
    // Only the tick path checks a result: a false return from ApplyRejectTick is raised as "no
    // such bidder". ClearRejectTick returns nothing that is checked here.
    if (!ticked)
        review::ClearRejectTick(session.db(), code, bidder);
    else if (!review::ApplyRejectTick(session.db(), code, bidder, true))
        throw core::EngineError(
            QStringLiteral("no bidder with TBRID %1 (the control price has no code)").arg(bidder));
    // For example, `reject 1 2 5` prints "2\t5". After unreject the second field is
    // RejectionCode::InReview, the state the bidder returns to.
    context.out << bidder << '\t' << (ticked ? code : review::RejectionCode::InReview) << "\n";
    return 0;
}

} // namespace

int CommandReject(CliContext& context)
{
    return RejectTick(context, true);
}

int CommandUnreject(CliContext& context)
{
    return RejectTick(context, false);
}

const CommandInfo& RejectCommand()
{
    static const CommandInfo info{
        "reject",
        CommandReject,
        "reject GCID TBRID CODE        the reject tick of the screen with that code (3-16)",
        {},
        "bidreview-cli reject 1 2 5"};
    return info;
}

const CommandInfo& UnrejectCommand()
{
    static const CommandInfo info{
        "unreject",
        CommandUnreject,
        "unreject GCID TBRID CODE      clear that tick: the bidder is back in review",
        {},
        "bidreview-cli unreject 1 2 5"};
    return info;
}

} // namespace bidreview::cli
