/*
 * Sets up a home folder at start-up: makes its folders, builds the registry and template databases
 * only where they are missing, then replaces damaged user files and writes default grid layouts
 * and report templates. Each database is built under a ".partial" name and renamed into place
 * afterwards.
 */
#include "store/HomeSetup.h"

#include "core/GridLayoutDefaults.h"
#include "core/HomeFolder.h"
#include "core/ReportTemplateFiles.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>

namespace bidreview::store {

namespace {

void MakeFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        throw DatabaseError(QStringLiteral("无法创建文件夹: %1").arg(QDir::toNativeSeparators(path)));
}

// Builds the database under a temporary name and moves it into place only when complete,
// so an interrupted start never leaves a half-made registry or template behind.
template <typename Build> void CreateDatabaseFile(const QString& path, Build build)
{
    // An existing database is neither rebuilt nor checked here.
    if (QFile::exists(path))
        return;
    const QString partial = path + QStringLiteral(".partial");
    // Leftovers of an interrupted earlier build, its WAL and shared-memory files included, are
    // removed so the build starts from nothing.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(partial + suffix);
    {
        Database db(partial, Database::Mode::Create);
        build(db);
        // Going back to a rollback journal before the connection closes leaves one file to rename,
        // with no -wal or -shm beside it.
        db.executeScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    // QFile::rename does not overwrite, so a file that appeared at path in the meantime makes this
    // throw.
    if (!QFile::rename(partial, path))
        throw DatabaseError(QStringLiteral("无法创建数据库: %1").arg(QDir::toNativeSeparators(path)));
}

} // namespace

std::vector<core::ReplacedFile> InitializeHome(const core::HomeFolder& home)
{
    MakeFolder(home.root());
    MakeFolder(home.databaseFolder());
    MakeFolder(home.projectsFolder());
    CreateDatabaseFile(home.registryPath(), [](Database& db) { CreateRegistrySchema(db); });
    CreateDatabaseFile(home.templatePath(), [](Database& db) {
        CreateProjectSchema(db);
        SeedTemplate(db);
    });
    std::vector<core::ReplacedFile> replaced = core::ReplaceDamagedUserFiles(home);
    core::WriteDefaultGridLayouts(home);
    core::WriteDefaultReportTemplates(home);
    return replaced;
}

} // namespace bidreview::store
