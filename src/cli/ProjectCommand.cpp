/*
 * Implements the project command. Its new, list and delete actions work on the project registry
 * rather than on one open project. Each action builds its own DataModule around a
 * ScriptedPrompter, opens the registry through OpenRegistryOf and calls the store's lifecycle or
 * listing function. Whatever the engine said through the prompter is then copied to stderr.
 * CommandProject picks the action from the first argument and treats anything else, including no
 * argument, as a usage error.
 */
#include "CliContext.h"
#include "Commands.h"
#include "JsonRows.h"
#include "LineField.h"
#include "core/ScriptedPrompter.h"
#include "store/Connection.h"
#include "store/DataModule.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/HomeSetup.h"
#include "store/ProjectLifecycle.h"
#include "store/ProjectRegistry.h"
#include "store/RowSet.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace bidreview::cli {

namespace {

const QString kUsage = QStringLiteral(
    "usage: bidreview-cli [--home DIR] project new NAME [--number NO] [--method 0|1] [--agent TEXT]\n"
    "       bidreview-cli [--home DIR] project list [--json]\n"
    "       bidreview-cli [--home DIR] project delete GCID");

// The engine talks through the prompter; on the command line what it said goes to stderr.
void PrintMessages(CliContext& context, const core::ScriptedPrompter& prompter)
{
    for (const QString& message : prompter.messages())
        context.err << message << "\n";
}

// A missing registry file is reported with the hint to run init, before any attempt to connect. A
// failed connection gets the store's generic message.
void OpenRegistryOf(store::DataModule& data)
{
    if (!QFileInfo(data.home().registryPath()).isFile())
        throw store::DatabaseError(QStringLiteral("no project registry: %1 (run init first)")
                                       .arg(QDir::toNativeSeparators(data.home().registryPath())));
    if (!data.openRegistry())
        throw store::DatabaseError(store::kConnectFailedMessage);
}

int ProjectNew(CliContext& context, QStringList args)
{
    const std::optional<QString> number = context.options.value("number");
    const QString method = context.options.value("method").value_or(QStringLiteral("0"));
    const QString agent = context.options.value("agent").value_or(QString());
    if (args.size() != 1 || (method != QLatin1String("0") && method != QLatin1String("1")))
        throw UsageError{kUsage};
    // The new action initialises the home itself, so it works on a fresh folder without a prior
    // init.
    store::InitializeHome(context.home);
    core::ScriptedPrompter prompter;
    store::DataModule data(context.home, prompter);
    OpenRegistryOf(data);
    // Without --number, the tender number comes from NextProjectNumber on the registry.
    const store::ProjectInput input{number.value_or(store::NextProjectNumber(data.registry())), args.first(),
                                    method.toInt(), agent};
    const qint64 id = store::CreateProject(data, input);
    PrintMessages(context, prompter);
    // An id of zero or less means the project was not created. Its messages are already on stderr,
    // and the exit status is 1.
    if (id <= 0)
        return 1;
    context.out << id << "\n";
    return 0;
}

int ProjectList(CliContext& context, QStringList args)
{
    const bool json = context.options.isSet("json");
    if (!args.isEmpty())
        throw UsageError{kUsage};
    core::ScriptedPrompter prompter;
    store::DataModule data(context.home, prompter);
    OpenRegistryOf(data);
    if (json) {
        // The JSON output comes from ProjectRows, with one object per registry row and keys in
        // column order.
        context.out << RowsToJson(store::ProjectRows(data.registry())) << "\n";
        return 0;
    }
    // The header uses the registry's column codes, in the order of the fields printed below it.
    context.out << "GCID\tGCBH\tGCMC\tPBBF\tZBDL\tcjsj\n";
    for (const store::ProjectRecord& p : store::ListProjects(data.registry()))
        context.out << p.id << '\t' << LineField(p.number) << '\t' << LineField(p.name) << '\t' << p.method
                    << '\t' << LineField(p.agent) << '\t' << p.created << "\n";
    return 0;
}

int ProjectDelete(CliContext& context, const QStringList& args)
{
    bool ok = false;
    // Only a single argument that parses as a positive integer is accepted. Anything else,
    // including 0 or a text, is a usage error.
    const qint64 id = args.size() == 1 ? args.first().toLongLong(&ok) : 0;
    if (!ok || id <= 0)
        throw UsageError{kUsage};
    core::ScriptedPrompter prompter;
    prompter.setDefaultAnswer(core::Prompter::Answer::Yes); // naming the project on the command line confirms
    store::DataModule data(context.home, prompter);
    OpenRegistryOf(data);
    // An unknown GCID is reported here, before DeleteProject runs.
    if (!store::FindProject(data.registry(), id))
        throw store::DatabaseError(QStringLiteral("no project with GCID %1").arg(id));
    const bool deleted = store::DeleteProject(data, id);
    PrintMessages(context, prompter);
    return deleted ? 0 : 1;
}

} // namespace

int CommandProject(CliContext& context)
{
    QStringList args = context.args;
    const QString action = args.isEmpty() ? QString() : args.takeFirst();
    if (action == QLatin1String("new"))
        return ProjectNew(context, args);
    if (action == QLatin1String("list"))
        return ProjectList(context, args);
    if (action == QLatin1String("delete"))
        return ProjectDelete(context, args);
    throw UsageError{kUsage};
}

const CommandInfo& ProjectCommand()
{
    static const CommandInfo info{
        "project",
        CommandProject,
        "project new NAME [--number NO] [--method 0|1] [--agent TEXT] | list [--json] | delete GCID",
        {{"number", "NO", "the tender number of a new project"},
         {"method", "0|1",
          "the evaluation method of a new project: 0 (the default) or 1, the comprehensive method"},
         {"agent", "TEXT", "the tendering agent of a new project"},
         {"json", nullptr, "list as JSON"}},
        "bidreview-cli project new 办公楼工程 --number ZB-2026-018"};
    return info;
}

} // namespace bidreview::cli
