/*
 * Implements the log command, which prints a project's decision record or checks its hash chain.
 * CommandLog sends a leading verify to Verify. Otherwise FilterOf turns the --bidder, --stage and
 * --since options into a DecisionFilter, and ReadDecisions fetches the matching entries. They are
 * printed as tab-separated lines by PrintLines, or as a JSON array built with EntryJson. Both
 * paths open the project through a ProjectSession with a CliPrompter on stderr.
 */
#include "CliContext.h"
#include "CliNumbers.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "JsonRows.h"
#include "LineField.h"
#include "ProjectSession.h"
#include "store/DecisionChain.h"
#include "store/DecisionLog.h"

#include <QDate>

namespace bidreview::cli {

namespace {

const QString kUsage = QStringLiteral(
    "usage: bidreview-cli [--home DIR] log GCID [--bidder TBRID] [--stage CODE] [--since DATE] [--json] | "
    "log verify GCID [--expect N:HASH]");

store::DecisionFilter FilterOf(const CliContext& context)
{
    store::DecisionFilter filter;
    if (const std::optional<QString> bidder = context.options.value("bidder"))
        filter.bidder = KeyArgument(*bidder, QStringLiteral("TBRID"));
    if (const std::optional<QString> stage = context.options.value("stage"))
        filter.stage = QString::number(IntegerArgument(*stage, QStringLiteral("CODE"), 0, 18));
    if (const std::optional<QString> since = context.options.value("since")) {
        // Qt::ISODate reads YYYY-MM-DD. A text it cannot parse gives an invalid QDate, which is
        // refused along with the usage text.
        filter.since = QDate::fromString(*since, Qt::ISODate);
        if (!filter.since.isValid())
            throw UsageError{QStringLiteral("--since needs a date as YYYY-MM-DD\n") + kUsage};
    }
    return filter;
}

QString EntryJson(const store::DecisionEntry& e)
{
    return JsonFields({{QStringLiteral("number"), JsonValue(e.number)},
                       {QStringLiteral("utc"), JsonString(e.utcTime)},
                       {QStringLiteral("local"), JsonString(e.localTime)},
                       {QStringLiteral("user"), JsonString(e.user)},
                       {QStringLiteral("action"), JsonString(e.action)},
                       {QStringLiteral("stage"), JsonString(e.stage)},
                       {QStringLiteral("bidder"), JsonValue(e.bidder)},
                       {QStringLiteral("bidder_name"), JsonString(e.bidderName)},
                       {QStringLiteral("table"), JsonString(e.objectTable)},
                       {QStringLiteral("key"), JsonString(e.objectKey)},
                       {QStringLiteral("before"), JsonString(e.before)},
                       {QStringLiteral("after"), JsonString(e.after)},
                       {QStringLiteral("reason"), JsonString(e.reason)},
                       {QStringLiteral("hash"), JsonString(e.hash)}});
}

void PrintLines(QTextStream& out, const QList<store::DecisionEntry>& entries)
{
    out << "XH\tSJ\tYH\tDZ\tJD\tTBRID\tTBRMC\tDX\tQZ\tHZ\tLY\n";
    for (const store::DecisionEntry& e : entries) {
        // The table and the key are joined as table:key in the one object column, or the table
        // stands alone when the key is empty.
        const QString object = e.objectKey.isEmpty() ? e.objectTable : e.objectTable + u':' + e.objectKey;
        // Every field but the reason is escaped and followed by a tab. A bidder of 0 is written as
        // an empty field.
        for (const QString& field :
             {QString::number(e.number), e.localTime, e.user, e.action, e.stage,
              e.bidder ? QString::number(e.bidder) : QString(), e.bidderName, object, e.before, e.after})
            out << LineField(field) << '\t';
        out << LineField(e.reason) << "\n";
    }
}

// "N:HASH", the count and final hash printed before (report footer, archive manifest).
std::pair<qint64, QString> ExpectedEnd(const QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    // colon <= 0 refuses both a missing colon (-1) and an empty count as in :HASH. The hash after
    // the colon may still be empty.
    if (colon <= 0)
        throw UsageError{QStringLiteral("--expect needs N:HASH\n") + kUsage};
    return {KeyArgument(text.left(colon), QStringLiteral("N")), text.mid(colon + 1)};
}

int Verify(CliContext& context, const QStringList& args)
{
    const QString expect = context.options.value("expect").value_or(QString());
    if (args.size() != 1)
        throw UsageError{kUsage};
    // Without --expect, the check gets 0 and an empty hash. The option and the argument count are
    // both checked before the project is opened.
    const auto [entries, hash] = expect.isEmpty() ? std::pair<qint64, QString>{0, {}} : ExpectedEnd(expect);
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.first(), prompter);
    const store::DecisionChainCheck check = store::VerifyDecisionChain(session.db(), entries, hash);
    // A broken chain prints the entry where it broke and the problem, and the command exits with
    // status 1 so a script can test the exit status.
    if (!check.intact) {
        context.out << "broken " << check.brokenAt << "\t" << check.problem << "\n";
        return 1;
    }
    context.out << "ok " << check.entries << " entries " << check.finalHash << "\n";
    return 0;
}

} // namespace

// The decision record of a project, oldest first, or the check of its chain.
int CommandLog(CliContext& context)
{
    const QStringList& args = context.args;
    // A leading verify is handled before FilterOf runs, so --bidder, --stage and --since are never
    // parsed for it.
    if (!args.isEmpty() && args.first() == QLatin1String("verify"))
        return Verify(context, args.mid(1));
    const bool json = context.options.isSet("json");
    const store::DecisionFilter filter = FilterOf(context);
    // The filter is built before the argument count is checked, so a bad option value is reported
    // before a wrong argument count.
    if (args.size() != 1)
        throw UsageError{kUsage};
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.first(), prompter);
    const QList<store::DecisionEntry> entries = store::ReadDecisions(session.db(), filter);
    if (!json) {
        PrintLines(context.out, entries);
        return 0;
    }
    QStringList objects;
    for (const store::DecisionEntry& e : entries)
        objects << EntryJson(e);
    context.out << JsonArray(objects) << "\n";
    return 0;
}

const CommandInfo& LogCommand()
{
    static const CommandInfo info{
        "log",
        CommandLog,
        "log GCID [--bidder TBRID] [--stage CODE] [--since DATE] [--json] | verify GCID [--expect N:HASH]  "
        "the "
        "decision record, or the check of its chain",
        {{"bidder", "TBRID", "only the decisions on this bidder"},
         {"stage", "CODE", "only the decisions of this review stage (its screen code)"},
         {"since", "DATE", "only the decisions from this day on (YYYY-MM-DD)"},
         {"json", nullptr, "the decisions as JSON"},
         {"expect", "N:HASH",
          "verify: the chain must end at entry N with this hash (a printed footer, a manifest)"}},
        "bidreview-cli log verify 1"};
    return info;
}

} // namespace bidreview::cli
