/*
 * Runs a read-only SQL query against one project's database. The GCID is looked up in the
 * registry, which is opened read-only. The project's file is turned into a database path, and
 * RunReadOnlyQuery then runs the query.
 */
#include "CliContext.h"
#include "CliNumbers.h"
#include "Commands.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/ProjectFiles.h"
#include "store/ProjectRegistry.h"

#include <QDir>
#include <QFileInfo>

namespace bidreview::cli {

namespace {

qint64 ProjectIdArgument(const QString& text)
{
    return KeyArgument(text, QStringLiteral("GCID"));
}

} // namespace

int QueryProject(CliContext& context, const QString& projectId, const QString& sql)
{
    const qint64 id = ProjectIdArgument(projectId);
    const QString registryPath = context.home.registryPath();
    if (!QFileInfo(registryPath).isFile())
        throw store::DatabaseError(
            QStringLiteral("no project registry: %1").arg(QDir::toNativeSeparators(registryPath)));
    QString path;
    {
        store::Database registry(registryPath, store::Database::Mode::ReadOnly);
        const std::optional<store::ProjectRecord> record = store::FindProject(registry, id);
        if (!record)
            throw store::DatabaseError(QStringLiteral("no project with GCID %1").arg(id));
        path = store::ProjectDatabasePathFor(context.home, record->file);
    }
    return RunReadOnlyQuery(context, path, sql);
}

} // namespace bidreview::cli
