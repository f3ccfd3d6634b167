/*
 * Runs the void command. It reads the project and bidder keys, opens the project with a prompter
 * that answers every question yes, and calls DeclareBidVoid. DeclareBidVoid stores the given
 * reasons through the callback. The outcome decides the output: an unknown bidder raises an error;
 * otherwise the TBRID and 2 are printed, followed by a note when the reserves were recalled.
 */
#include "CliContext.h"
#include "CliNumbers.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "ProjectSession.h"
#include "core/EngineError.h"
#include "review/status/BidVoid.h"
#include "review/status/RejectionReasons.h"
#include "store/Database.h"

namespace bidreview::cli {

namespace {

const QString kUsage = QStringLiteral("usage: bidreview-cli [--home DIR] void GCID TBRID [REASON ...]");

} // namespace

// "设为废标" with the reasons given (none: the bidder keeps the reasons it has); the command line
// itself confirms. When fewer than three bidders are left in review the reserves come back.
int CommandVoid(CliContext& context)
{
    // GCID and TBRID are both required; every further argument is taken as one reason.
    if (context.args.size() < 2)
        throw UsageError{kUsage};
    const qint64 bidder = KeyArgument(context.args.at(1), QStringLiteral("TBRID"));
    const QStringList reasons = context.args.mid(2);
    CliPrompter prompter(context.err);
    // Whatever DeclareBidVoid asks is answered yes without waiting for input.
    prompter.confirmEveryQuestion();
    ProjectSession session(context, context.args.first(), prompter);
    store::Database& db = session.db();
    // DeclareBidVoid calls this with the bidder's id. With no reasons on the command line nothing
    // is written, so the stored reasons stay. The lambda always returns true.
    const auto writeReasons = [&](qint64 id) {
        if (!reasons.isEmpty())
            review::SaveRejectionReasons(db, id, review::JoinRejectionReasons(reasons));
        return true;
    };
    const review::VoidOutcome outcome = review::DeclareBidVoid(db, bidder, prompter, writeReasons);
    // NotDeclared is reported as a TBRID the project does not have.
    if (outcome == review::VoidOutcome::NotDeclared)
        throw core::EngineError(QStringLiteral("no bidder with TBRID %1").arg(bidder));
    context.out << bidder << "\t2";
    if (outcome == review::VoidOutcome::DeclaredReturnToBidders)
        context.out << "\treserves recalled";
    context.out << "\n";
    return 0;
}

const CommandInfo& VoidCommand()
{
    static const CommandInfo info{"void",
                                  CommandVoid,
                                  "void GCID TBRID [REASON ...]  declare the bid void with these reasons",
                                  {},
                                  "bidreview-cli void 1 2 投标文件未按要求签章"};
    return info;
}

} // namespace bidreview::cli
