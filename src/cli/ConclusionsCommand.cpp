/*
 * Prints the review conclusions stored for each bidder of a project, either as one JSON array or
 * as text blocks. The review method from the project's review context selects which stored
 * conclusions reports::StoredConclusions returns.
 */
#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "JsonRows.h"
#include "LineField.h"
#include "ProjectSession.h"
#include "core/SysConfig.h"
#include "reports/conclusions/StoredConclusions.h"
#include "review/common/ReviewContext.h"
#include "review/status/BidderSets.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::cli {

namespace {

const QString kUsage = QStringLiteral("usage: bidreview-cli [--home DIR] conclusions GCID [--json]");

// A bidder as a heading line, then its joined conclusion with the line ends of this system.
void PrintConclusion(QTextStream& out, const store::RowSet& rows)
{
    // Reads the row the set currently stands on; the caller moves it forward. The heading holds
    // TBRID, the bidder name through LineField and the bjfs_jl column, separated by tabs.
    out << rows.value(QStringLiteral("TBRID")).toString() << '\t'
        << LineField(rows.value(QStringLiteral("TBR")).toString()) << '\t'
        << rows.value(QStringLiteral("bjfs_jl")).toString() << "\n";
    // Only "\r\n" pairs are replaced. A text that already ends with a line end gets no second one,
    // and an empty text prints nothing after the heading.
    QString text = rows.value(QStringLiteral("jl_bz")).toString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!text.isEmpty())
        out << text << (text.endsWith(u'\n') ? "" : "\n");
}

} // namespace

int CommandConclusions(CliContext& context)
{
    QStringList args = context.args;
    const bool json = context.options.isSet("json");
    // The GCID is the only positional argument; --json changes only the output form.
    if (args.size() != 1)
        throw UsageError{kUsage};
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.first(), prompter);
    const core::SysConfig settings(context.home.settingsPath());
    const int method = review::ReviewContextOf(session.data(), settings).method;
    store::RowSet rows = reports::StoredConclusions(session.db(), method);
    if (json) {
        context.out << RowsToJson(rows) << "\n";
        return 0;
    }
    // The text form walks the set from its current position to its end, one block per bidder row.
    for (; !rows.atEnd(); rows.next())
        PrintConclusion(context.out, rows);
    return 0;
}

const CommandInfo& ConclusionsCommand()
{
    static const CommandInfo info{"conclusions",
                                  CommandConclusions,
                                  "conclusions GCID [--json]     the stored review conclusions of the "
                                  "bidders (review ... conclusions builds them)",
                                  {{"json", nullptr, "one JSON array"}},
                                  "bidreview-cli conclusions 1 --json"};
    return info;
}

} // namespace bidreview::cli
