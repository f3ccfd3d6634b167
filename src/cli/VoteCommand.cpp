/*
 * Runs the vote command. It checks for exactly five arguments and reads the review code (bounded
 * to 4..6), the judge and bidder keys and a yes/no verdict. It then records the vote with CastVote
 * on the opened project and prints the bidder's TBRID beside its BidderCode. Every argument check
 * runs before the project is opened, so a malformed command never reaches the database.
 */
#include "CliContext.h"
#include "CliNumbers.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "ProjectSession.h"
#include "registration/BidderSummary.h"
#include "review/judges/JudgeVotes.h"
#include "store/Database.h"

namespace bidreview::cli {

namespace {

const QString kUsage =
    QStringLiteral("usage: bidreview-cli [--home DIR] vote GCID CODE JUDGE_ID TBRID yes|no");

// Only the exact lowercase words are accepted; "Yes" or "y", for example, is a usage error.
bool PassOf(const QString& text)
{
    if (text == QLatin1String("yes"))
        return true;
    if (text == QLatin1String("no"))
        return false;
    throw UsageError{kUsage};
}

} // namespace

// vote GCID CODE JUDGE_ID TBRID yes|no: one judge's vote in review 4, 5 or 6, then the majority rule;
// prints TBRID<TAB>FBLX.
int CommandVote(CliContext& context)
{
    const QStringList& args = context.args;
    // GCID, CODE, JUDGE_ID, TBRID and the verdict: exactly five, no more and no fewer.
    if (args.size() != 5)
        throw UsageError{kUsage};
    const int code = int(IntegerArgument(args.at(1), QStringLiteral("CODE"), 4, 6));
    const qint64 judge = KeyArgument(args.at(2), QStringLiteral("JUDGE_ID"));
    const qint64 bidder = KeyArgument(args.at(3), QStringLiteral("TBRID"));
    const bool pass = PassOf(args.at(4));
    // IntegerArgument was already given the bounds 4 and 6; this also checks the code against the
    // review module's own test.
    if (!review::IsJudgesReviewCode(code))
        throw UsageError{QStringLiteral("not a code of the judges' reviews (4 to 6): %1").arg(code)};
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.first(), prompter);
    review::CastVote(session.db(), code, judge, bidder, pass);
    // BidderCode is read after CastVote, so it prints the code as it stands once the vote is
    // recorded.
    context.out << bidder << '\t' << registration::BidderCode(session.db(), bidder) << "\n";
    return 0;
}

const CommandInfo& VoteCommand()
{
    static const CommandInfo info{
        "vote",
        CommandVote,
        "vote GCID CODE JUDGE_ID TBRID yes|no  a judge's vote in review 4, 5 or 6 (majority rule)",
        {},
        "bidreview-cli vote 1 4 1 2 no"};
    return info;
}

} // namespace bidreview::cli
