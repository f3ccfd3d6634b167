/*
 * Lists every TBR row of a project, either as one JSON array or as a tab-separated table with a
 * header line. The table prints five columns, named explicitly.
 */
#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "JsonRows.h"
#include "LineField.h"
#include "ProjectSession.h"
#include "registration/BidderSummary.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::cli {

namespace {

const QString kUsage = QStringLiteral("usage: bidreview-cli [--home DIR] bidders GCID [--json]");

// A NULL cell prints as an empty field. Any other value is passed through LineField so that it
// stays on one line.
QString CellOf(const QVariant& value)
{
    return value.isNull() ? QString() : LineField(value.toString());
}

} // namespace

int CommandBidders(CliContext& context)
{
    QStringList args = context.args;
    const bool json = context.options.isSet("json");
    if (args.size() != 1)
        throw UsageError{kUsage};
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.first(), prompter);
    store::RowSet rows = registration::AllBidderRows(session.db());
    if (json) {
        context.out << RowsToJson(rows) << "\n";
        return 0;
    }
    // The header's column order must match the order of the values written in the loop below.
    context.out << "TBRID\tIsYSZJ\tTBR\tGCZJ\tFBLX\n";
    for (; !rows.atEnd(); rows.next()) {
        for (const char* column : {"TBRID", "IsYSZJ", "TBR", "GCZJ"})
            context.out << CellOf(rows.value(QLatin1String(column))) << '\t';
        // FBLX is printed last, so each row ends with a newline instead of a trailing tab.
        context.out << CellOf(rows.value(QStringLiteral("FBLX"))) << "\n";
    }
    return 0;
}

const CommandInfo& BiddersCommand()
{
    static const CommandInfo info{"bidders",
                                  CommandBidders,
                                  "bidders GCID [--json]         every TBR row of the project",
                                  {{"json", nullptr, "one JSON array"}},
                                  "bidreview-cli bidders 1 --json"};
    return info;
}

} // namespace bidreview::cli
