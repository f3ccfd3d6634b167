#include "store/ProjectTemplate.h"

#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/Schema.h"
#include "store/Statement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bidreview::store {

namespace {

void RemoveWithJournals(const QString& path)
{
    for (const QString& suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(path + suffix);
}

// VACUUM INTO writes a consistent snapshot even while someone else has the template open.
void CopyDatabase(const QString& source, const QString& target)
{
    if (!QFileInfo(source).isFile())
        throw DatabaseError(QStringLiteral("模板数据库不存在: %1").arg(QDir::toNativeSeparators(source)));
    Database templateDb(source, Database::Mode::ReadOnly);
    Statement copy(templateDb, QStringLiteral("VACUUM INTO ?1"));
    copy.bind(1, target);
    copy.run();
}

} // namespace

void CreateProjectDatabase(const QString& templatePath, const QString& target,
                           const std::function<void(Database&)>& prepare)
{
    if (QFileInfo::exists(target))
        throw DatabaseError(QStringLiteral("工程数据库已存在: %1").arg(QDir::toNativeSeparators(target)));
    // Made under a name of its own and renamed once complete. ".partial" takes the place of the suffix
    // rather than following it, so SQLite's "-journal" on top still fits the longest name allowed.
    const QFileInfo info(target);
    const QString partial =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".partial");
    RemoveWithJournals(partial);
    try {
        CopyDatabase(templatePath, partial);
        {
            Database db(partial, Database::Mode::ReadWrite);
            UpgradeProjectSchema(db);
            if (prepare)
                prepare(db);
            // Back to a single file, so the rename below moves the whole database.
            db.executeScript(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        if (!QFile::rename(partial, target))
            throw DatabaseError(
                QStringLiteral("无法创建工程数据库: %1").arg(QDir::toNativeSeparators(target)));
    } catch (...) {
        RemoveWithJournals(partial);
        throw;
    }
}

} // namespace bidreview::store
