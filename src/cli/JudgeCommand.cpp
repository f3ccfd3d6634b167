/*
 * Implements the judge command for one project's judges. CommandJudge takes the project id and the
 * action off the argument list and checks the action before opening anything. It then opens a
 * ProjectSession and hands the remaining arguments to AddJudge, ListJudges or DeleteJudge. Each of
 * these checks its own argument count and writes its result to standard output.
 */
#include "CliContext.h"
#include "CliNumbers.h"
#include "CliPrompter.h"
#include "Commands.h"
#include "JsonRows.h"
#include "LineField.h"
#include "ProjectSession.h"
#include "core/EngineError.h"
#include "review/judges/Judges.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::cli {

namespace {

const QString kUsage = QStringLiteral(
    "usage: bidreview-cli [--home DIR] judge GCID add NAME [CATEGORY] | list [--json] | delete ID");

int AddJudge(CliContext& context, ProjectSession& session, const QStringList& args)
{
    if (args.isEmpty() || args.size() > 2)
        throw UsageError{kUsage};
    // Without a category, the first entry of JudgeCategories is used.
    const QString category = args.size() > 1 ? args.at(1) : review::JudgeCategories().first();
    // Prints the value review::AddJudge returns for the new judge.
    context.out << review::AddJudge(session.db(), args.first(), category) << "\n";
    return 0;
}

int ListJudges(CliContext& context, ProjectSession& session, QStringList args)
{
    const bool json = context.options.isSet("json");
    if (!args.isEmpty())
        throw UsageError{kUsage};
    if (json) {
        context.out << RowsToJson(review::JudgeRows(session.db())) << "\n";
        return 0;
    }
    for (const review::Judge& judge : review::ListJudges(session.db()))
        context.out << judge.id << '\t' << LineField(judge.name) << '\t' << LineField(judge.category) << "\n";
    return 0;
}

int DeleteJudge(CliContext& context, ProjectSession& session, const QStringList& args)
{
    if (args.size() != 1)
        throw UsageError{kUsage};
    const qint64 id = KeyArgument(args.first(), QStringLiteral("ID"));
    // DeleteJudges returns a count. Zero means no judge had this id, and that is reported as an
    // engine error rather than printed as a success.
    if (review::DeleteJudges(session.db(), {id}) == 0)
        throw core::EngineError(QStringLiteral("没有这位评委：%1").arg(id));
    context.out << id << "\n";
    return 0;
}

} // namespace

// judge GCID add NAME [CATEGORY] | list [--json] | delete ID: the committee's judges of a project.
int CommandJudge(CliContext& context)
{
    QStringList args = context.args;
    if (args.size() < 2)
        throw UsageError{kUsage};
    const QString projectId = args.takeFirst();
    const QString action = args.takeFirst();
    if (action != QLatin1String("add") && action != QLatin1String("list") &&
        action != QLatin1String("delete"))
        throw UsageError{kUsage};
    CliPrompter prompter(context.err);
    ProjectSession session(context, projectId, prompter);
    if (action == QLatin1String("add"))
        return AddJudge(context, session, args);
    if (action == QLatin1String("list"))
        return ListJudges(context, session, args);
    return DeleteJudge(context, session, args);
}

const CommandInfo& JudgeCommand()
{
    static const CommandInfo info{
        "judge",
        CommandJudge,
        "judge GCID add NAME [CATEGORY] | list [--json] | delete ID  the judges of a project",
        {{"json", nullptr, "list as JSON"}},
        "bidreview-cli judge 1 add 张明 经济"};
    return info;
}

} // namespace bidreview::cli
