#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "ProjectSession.h"
#include "core/EngineError.h"
#include "review/status/RejectTick.h"
#include "review/status/RejectionCode.h"
#include "store/Database.h"

namespace bidreview::cli {

namespace {

qint64 NumberArgument(const QString& text, const QString& what)
{
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (!ok)
        throw UsageError{QStringLiteral("not a number (%1): %2").arg(what, text)};
    return number;
}

// reject and unreject: the reject tick of the screen with that stage code, ticked or cleared.
int RejectTick(CliContext& context, bool ticked)
{
    const QString command = ticked ? QStringLiteral("reject") : QStringLiteral("unreject");
    if (context.args.size() != 3)
        throw UsageError{QStringLiteral("usage: bidreview-cli [--home DIR] %1 GCID TBRID CODE").arg(command)};
    const qint64 bidder = NumberArgument(context.args.at(1), QStringLiteral("TBRID"));
    const int code = int(NumberArgument(context.args.at(2), QStringLiteral("CODE")));
    if (!review::IsTickCode(code))
        throw UsageError{QStringLiteral("not a rejection code of a review screen (3 to 16): %1").arg(code)};
    CliPrompter prompter(context.err);
    ProjectSession session(context, context.args.first(), prompter);
    if (!review::ApplyRejectTick(session.db(), code, bidder, ticked))
        throw core::EngineError(
            QStringLiteral("no bidder with TBRID %1 (the control price has no code)").arg(bidder));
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

} // namespace bidreview::cli
