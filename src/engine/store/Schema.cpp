#include "store/Schema.h"

#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/Transaction.h"

#include <QFile>

namespace bidreview::store {

namespace {

QString resourceText(const QString& name)
{
    QFile file(QStringLiteral(":/engine/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("missing built-in schema %1").arg(name));
    return QString::fromUtf8(file.readAll());
}

void runScript(Database& db, const QString& resource, int version)
{
    Transaction transaction(db);
    db.executeScript(resourceText(resource));
    if (version > 0)
        db.setSchemaVersion(version);
    transaction.commit();
}

} // namespace

void createRegistrySchema(Database& db)
{
    runScript(db, QStringLiteral("registry.sql"), kRegistrySchemaVersion);
}

void createProjectSchema(Database& db)
{
    runScript(db, QStringLiteral("project.sql"), kProjectSchemaVersion);
}

void seedTemplate(Database& db)
{
    runScript(db, QStringLiteral("template_seed.sql"), 0);
}

void upgradeProjectSchema(Database& db)
{
    const int version = db.schemaVersion();
    if (version > kProjectSchemaVersion)
        throw DatabaseError(QStringLiteral("数据库版本(%1)高于本程序支持的版本(%2)，请升级程序。")
                                .arg(version)
                                .arg(kProjectSchemaVersion));
    // Version 1 is the first release; later versions add their steps here, one per version.
    if (version < kProjectSchemaVersion)
        createProjectSchema(db);
}

} // namespace bidreview::store
