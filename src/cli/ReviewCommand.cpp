#include "CliContext.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "JsonRows.h"
#include "LineField.h"
#include "ProjectSession.h"
#include "ScoreStageLines.h"
#include "core/EngineError.h"
#include "core/SysConfig.h"
#include "review/score/ScoreStage.h"
#include "review/status/BidderSets.h"
#include "stages/ReviewStages.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::cli {

namespace {

const QString kUsage =
    QStringLiteral("usage: bidreview-cli [--home DIR] review GCID [STAGE ...] [--redo] [--json]");

QString ValidStageNames()
{
    QStringList names;
    for (const stages::ReviewStage& stage : stages::ReviewStages())
        if (stage.built)
            names << stage.name;
    return names.join(QStringLiteral(", "));
}

// The stages named on the command line, in the order given; an unknown or not yet built one is refused
// before anything is written.
QList<stages::ReviewStage> ChosenStages(const QStringList& names, int method)
{
    if (names.isEmpty())
        return stages::DefaultReviewStages(method);
    QList<stages::ReviewStage> chosen;
    for (const QString& name : names) {
        const std::optional<stages::ReviewStage> stage = stages::FindReviewStage(name);
        if (!stage || !stage->built)
            throw core::EngineError(
                QStringLiteral("%1 stage: %2 (valid: %3)")
                    .arg(stage ? QStringLiteral("not yet available") : QStringLiteral("unknown"), name,
                         ValidStageNames()));
        chosen.append(*stage);
    }
    return chosen;
}

// The bidders the stage worked on with its counters, one row each.
store::RowSet StageRows(store::Database& db, const stages::ReviewStage& stage, int method)
{
    return db.query(QStringLiteral("SELECT ?1 AS stage, TBRID, TBR, FBLX, ") +
                        stage.counters.join(QStringLiteral(", ")) + QStringLiteral(" FROM TBR WHERE ") +
                        review::BatchBidderFilter(method) + QStringLiteral(" ORDER BY TBRID"),
                    {stage.name});
}

QString CellOf(const QVariant& value)
{
    return value.isNull() ? QString() : LineField(value.toString());
}

void PrintLines(QTextStream& out, store::RowSet& rows)
{
    for (; !rows.atEnd(); rows.next()) {
        QStringList cells;
        for (int c = 0; c < rows.columns().size(); ++c) {
            const QString text = CellOf(rows.value(c));
            cells << (c < 4 ? text : rows.columns().at(c) + QLatin1Char('=') + text);
        }
        out << cells.join(QLatin1Char('\t')) << "\n";
    }
}

} // namespace

int CommandReview(CliContext& context)
{
    QStringList args = context.args;
    const bool json = args.removeAll(QStringLiteral("--json")) > 0;
    const bool redo = args.removeAll(QStringLiteral("--redo")) > 0;
    if (args.isEmpty())
        throw UsageError{kUsage};
    CliPrompter prompter(context.err);
    ProjectSession session(context, args.takeFirst(), prompter);
    const core::SysConfig settings(context.home.settingsPath());
    const review::ReviewContext review = review::ReviewContextOf(session.data(), settings);
    if (review.control <= 0)
        throw core::EngineError(QStringLiteral("the project has no control price"));
    const QList<stages::ReviewStage> chosen = ChosenStages(args, review.method);
    const stages::StageRunOptions options{review::CorrectionSettingsOf(settings), &prompter, redo};
    QStringList objects;
    for (const stages::ReviewStage& stage : chosen) {
        if (stage.name == QLatin1String("score")) {
            // Its lines carry the rank labels, which only the ranking itself knows.
            const QStringList lines =
                ScoreStageLines(review::RunScoreStage(session.db(), review.parameters), json);
            if (json)
                objects += lines;
            else
                for (const QString& line : lines)
                    context.out << line << "\n";
            continue;
        }
        stages::RunReviewStage(session.db(), review, stage.name, options);
        store::RowSet rows = StageRows(session.db(), stage, review.method);
        if (json)
            objects += RowsToJsonObjects(rows);
        else
            PrintLines(context.out, rows);
    }
    if (json)
        context.out << JsonArray(objects) << "\n";
    return 0;
}

} // namespace bidreview::cli
