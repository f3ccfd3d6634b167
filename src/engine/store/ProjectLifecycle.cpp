#include "store/ProjectLifecycle.h"

#include "core/Prompter.h"
#include "store/Connection.h"
#include "store/DataModule.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/EvaluationParameterStore.h"
#include "store/ProjectFiles.h"
#include "store/ProjectTemplate.h"
#include "store/Schema.h"
#include "store/WriteLockedRemoval.h"

#include <QDir>
#include <QSet>
#include <chrono>

namespace bidreview::store {

namespace {

// How long a deletion waits for another process's write to end before it calls the project in use.
constexpr std::chrono::milliseconds kDeleteWait{250};

ProjectInput TrimmedInput(const ProjectInput& input)
{
    return {input.number.trimmed(), input.name.trimmed(), input.method == 1 ? 1 : 0, input.agent.trimmed()};
}

qint64 ControlPriceOf(Database& project)
{
    return project.scalar(QStringLiteral("SELECT TBRID FROM TBR WHERE IsYSZJ<>0 ORDER BY TBRID LIMIT 1"))
        .toLongLong();
}

// Lower-cased base names recorded for the projects other than except; unusable names are skipped.
QSet<QString> RecordedBaseNames(Database& registry, qint64 except = 0)
{
    QSet<QString> names;
    for (const ProjectRecord& record : ListProjects(registry)) {
        if (record.id == except)
            continue;
        try {
            names.insert(ProjectBaseName(record.file).toLower());
        } catch (const DatabaseError&) {
            // such a row cannot own any file of the project folder
        }
    }
    return names;
}

// Loads the context of the freshly opened db; parameters change only when all of it worked.
ProjectContext LoadContext(DataModule& data, Database& db, const ProjectRecord& record, const QString& path)
{
    UpgradeProjectSchema(db);
    DeferParamDefaults(db);
    core::EvaluationParameters parameters = data.parameters();
    LoadEvaluationParameters(db, parameters);
    ProjectContext context{record.id, record.name, path, ControlPriceOf(db)};
    data.parameters() = parameters;
    return context;
}

// Removes the files of the project's database unless another registered project names the same
// file (older registries have such rows). False, with the user told, when a file stays behind or
// another process is writing to the project (then nothing is removed).
bool RemoveDatabaseOf(DataModule& data, const ProjectRecord& record)
{
    QString path;
    try {
        path = ProjectDatabasePathFor(data.home(), record.file);
    } catch (const DatabaseError& e) {
        // Nothing in the project folder can be attributed to this row; only the row goes.
        data.prompter().warn(e.message());
        return true;
    }
    if (RecordedBaseNames(data.registry(), record.id).contains(ProjectBaseName(record.file).toLower()))
        return true;
    // Whatever connection still holds the file must let go of it, or Windows refuses the removal.
    if (data.hasProject() && SameFilePath(data.context().databasePath, path))
        data.closeProject();
    QStringList left;
    try {
        left = RemoveUnderWriteLock(path, kDeleteWait, [&path] { return RemoveProjectFiles(path); });
    } catch (const DatabaseError& e) {
        // The lock went with the exception, so the user is told with nothing held.
        data.prompter().error(e.isBusy() ? kProjectInUseMessage : e.message());
        return false;
    }
    if (left.isEmpty())
        return true;
    data.prompter().error(
        QStringLiteral("无法删除工程文件: %1").arg(QDir::toNativeSeparators(left.join(u'\n'))));
    return false;
}

} // namespace

QString ProjectInputProblem(const ProjectInput& input)
{
    if (input.name.trimmed().isEmpty())
        return kProjectNameRequiredMessage;
    if (input.number.trimmed().isEmpty())
        return kProjectNumberRequiredMessage;
    return {};
}

QString ProjectDatabasePath(DataModule& data, qint64 projectId)
{
    const std::optional<ProjectRecord> record = FindProject(data.registry(), projectId);
    if (!record)
        throw DatabaseError(QStringLiteral("工程不存在: %1").arg(projectId));
    return ProjectDatabasePathFor(data.home(), record->file);
}

QString NewProjectDatabasePath(DataModule& data, const QString& number, const QString& name)
{
    const QSet<QString> recorded = RecordedBaseNames(data.registry());
    return store::NewProjectDatabasePath(
        data.home(), number, name, [&](const QString& base) { return recorded.contains(base.toLower()); });
}

bool OpenProject(DataModule& data, qint64 projectId)
{
    data.closeProject();
    core::Prompter& prompter = data.prompter();
    const std::optional<ProjectRecord> record = FindProject(data.registry(), projectId);
    if (!record) {
        prompter.inform(kConnectFailedMessage);
        return false;
    }
    QString path;
    try {
        path = ProjectDatabasePathFor(data.home(), record->file);
    } catch (const DatabaseError& e) {
        prompter.error(e.message());
        return false;
    }
    std::unique_ptr<Database> db;
    if (!OpenDatabase(db, path, prompter))
        return false;
    try {
        ProjectContext context = LoadContext(data, *db, *record, path);
        data.setProject(std::move(db), std::move(context));
        return true;
    } catch (const DatabaseError& e) {
        prompter.error(e.message());
        return false;
    }
}

qint64 CreateProject(DataModule& data, const ProjectInput& typed)
{
    const ProjectInput input = TrimmedInput(typed);
    core::Prompter& prompter = data.prompter();
    if (const QString problem = ProjectInputProblem(input); !problem.isEmpty()) {
        prompter.inform(problem);
        return 0;
    }
    Database& registry = data.registry();
    data.closeProject();
    data.parameters().evaluationMethod = input.method;
    const core::EvaluationParameters parameters = data.parameters();
    QString path;
    try {
        QDir().mkpath(ProjectFolder(data.home()));
        path = NewProjectDatabasePath(data, input.number, input.name);
        CreateProjectDatabase(data.home().templatePath(), path,
                              [&](Database& db) { SaveEvaluationParameters(db, parameters); });
    } catch (const DatabaseError& e) {
        prompter.error(QStringLiteral("新建工程失败: ") + e.message());
        return 0;
    }
    try {
        return InsertProject(registry, input, QDir::toNativeSeparators(path));
    } catch (const DatabaseError& e) {
        RemoveProjectFiles(path); // a database no row names would only be found by accident later
        prompter.error(QStringLiteral("新建工程失败: ") + e.message());
        return 0;
    }
}

bool EditProject(DataModule& data, qint64 projectId, const ProjectInput& typed)
{
    const ProjectInput input = TrimmedInput(typed);
    if (const QString problem = ProjectInputProblem(input); !problem.isEmpty()) {
        data.prompter().inform(problem);
        return false;
    }
    if (!UpdateProject(data.registry(), projectId, input))
        return false;
    if (data.projectId() == projectId)
        data.setProjectName(input.name);
    return true;
}

bool DeleteProject(DataModule& data, qint64 projectId)
{
    if (projectId <= 0)
        return false;
    core::Prompter& prompter = data.prompter();
    if (prompter.ask(kDeleteProjectQuestion) != core::Prompter::Answer::Yes)
        return false;
    Database& registry = data.registry();
    const std::optional<ProjectRecord> record = FindProject(registry, projectId);
    if (!record)
        return false;
    if (data.projectId() == projectId)
        data.closeProject();
    if (!RemoveDatabaseOf(data, *record))
        return false;
    DeleteProjectRow(registry, projectId);
    return true;
}

} // namespace bidreview::store
