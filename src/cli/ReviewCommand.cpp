/*
 * Runs review stages over a project's bidders and prints each stage's counter rows. CommandReview
 * opens the project and builds the review context from the project and the workstation settings.
 * It refuses a project without a control price, then validates the stage names, or takes the
 * defaults for the review method. Stages run in the order given. Plain output prints tab lines as
 * each stage finishes; --json gathers every row and prints one array at the end.
 */
#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "JsonRows.h"
#include "LineField.h"
#include "ProjectSession.h"
#include "core/EngineError.h"
#include "core/SysConfig.h"
#include "stages/ReviewStages.h"
#include "store/Database.h"

namespace bidreview::cli {

namespace {

const QString kUsage =
    QStringLiteral("usage: bidreview-cli [--home DIR] review GCID [STAGE ...] [--redo] [--json]");

// The stages named on the command line, in the order given; an unknown one is refused before anything
// is written.
QStringList ChosenStages(const QStringList& names, int method)
{
    // With no stage named, the stage list depends on the project's review method.
    if (names.isEmpty())
        return stages::DefaultReviewStageNames(method);
    const QStringList valid = stages::ReviewStageNames();
    for (const QString& name : names)
        if (!valid.contains(name))
            throw core::EngineError(
                QStringLiteral("unknown stage: %1 (valid: %2)").arg(name, valid.join(QStringLiteral(", "))));
    // Names come back exactly as given, so a stage named twice is run twice.
    return names;
}

QString CellOf(const QVariant& value)
{
    // A null cell prints as empty text; every other value goes through LineField.
    return value.isNull() ? QString() : LineField(value.toString());
}

// Stage, TBRID, name and FBLX bare, the counters as NAME=VALUE.
void PrintLines(QTextStream& out, const stages::StageCounterRows& rows)
{
    // For example, columns (stage, TBRID, TBR, FBLX, N) with values (s, 2, A, 1, 5) print as
    // "s\t2\tA\t1\tN=5".
    constexpr int kBareColumns = 4;
    for (const QVariantList& row : rows.rows) {
        QStringList cells;
        for (int c = 0; c < rows.columns.size(); ++c) {
            const QString text = CellOf(row.at(c));
            cells << (c < kBareColumns ? text : rows.columns.at(c) + QLatin1Char('=') + text);
        }
        out << cells.join(QLatin1Char('\t')) << "\n";
    }
}

} // namespace

int CommandReview(CliContext& context)
{
    QStringList args = context.args;
    const bool json = context.options.isSet("json");
    const bool redo = context.options.isSet("redo");
    if (args.isEmpty())
        throw UsageError{kUsage};
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.takeFirst(), prompter);
    const core::SysConfig settings(context.home.settingsPath());
    const review::ReviewContext review = review::ReviewContextOf(session.data(), settings);
    if (review.control <= 0)
        throw core::EngineError(QStringLiteral("the project has no control price"));
    const QStringList chosen = ChosenStages(args, review.method);
    // The same options value goes to every stage, so --redo is passed to each stage run, not only
    // to correction.
    const stages::StageRunOptions options{review::CorrectionSettingsOf(settings), &prompter, redo};
    QStringList objects;
    for (const QString& stage : chosen) {
        const stages::StageCounterRows rows = stages::RunReviewStage(session.db(), review, stage, options);
        // In JSON mode the rows of all stages are collected, so the output stays one parseable
        // array rather than one array per stage.
        if (json)
            for (const QVariantList& row : rows.rows)
                objects << JsonObject(rows.columns, row);
        else
            PrintLines(context.out, rows);
    }
    if (json)
        context.out << JsonArray(objects) << "\n";
    return 0;
}

const CommandInfo& ReviewCommand()
{
    static const CommandInfo info{
        "review",
        CommandReview,
        "review GCID [STAGE ...] [--redo] [--json]  run review stages (correction, conformity, ..., score) "
        "for the bidders",
        {{"redo", nullptr, "correction: correct every bidder again"}, {"json", nullptr, "one JSON array"}},
        "bidreview-cli review 1 correction conformity"};
    return info;
}

} // namespace bidreview::cli
