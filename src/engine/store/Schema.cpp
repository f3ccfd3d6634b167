#include "store/Schema.h"

#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/RowSet.h"
#include "store/Transaction.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace bidreview::store {

namespace {

QString ResourceText(const QString& name)
{
    QFile file(QStringLiteral(":/engine/schema/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("missing built-in schema %1").arg(name));
    return QString::fromUtf8(file.readAll());
}

// One CREATE TABLE of a schema script, with its column definitions (one per line in our scripts).
struct TableDefinition
{
    QString name;
    QStringList columns; // "NAME TYPE CONSTRAINTS"
};

struct SchemaScript
{
    QList<TableDefinition> tables;
    QStringList tableStatements;
    QStringList otherStatements; // indexes
};

QString StripComments(const QString& script)
{
    QStringList kept;
    for (const QString& line : script.split(u'\n')) {
        if (!line.trimmed().startsWith(QLatin1String("--")))
            kept << line;
    }
    return kept.join(u'\n');
}

TableDefinition ParseTable(const QString& statement)
{
    static const QRegularExpression head(QStringLiteral(R"(^CREATE TABLE IF NOT EXISTS\s+(\w+)\s*\()"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = head.match(statement);
    if (!match.hasMatch())
        throw DatabaseError(QStringLiteral("built-in schema: unexpected table statement: %1").arg(statement));
    TableDefinition table{match.captured(1), {}};
    const qsizetype open = statement.indexOf(u'(');
    const qsizetype close = statement.lastIndexOf(u')');
    for (const QString& line : statement.mid(open + 1, close - open - 1).split(u'\n')) {
        QString column = line.trimmed();
        if (column.endsWith(u','))
            column.chop(1);
        if (!column.isEmpty())
            table.columns << column;
    }
    return table;
}

SchemaScript ParseScript(const QString& text)
{
    SchemaScript script;
    for (const QString& part : StripComments(text).split(u';')) {
        const QString statement = part.trimmed();
        if (statement.isEmpty())
            continue;
        if (statement.startsWith(QLatin1String("CREATE TABLE"), Qt::CaseInsensitive)) {
            script.tables << ParseTable(statement);
            script.tableStatements << statement;
        } else {
            script.otherStatements << statement;
        }
    }
    return script;
}

QSet<QString> ExistingColumns(Database& db, const QString& table)
{
    QSet<QString> names;
    RowSet rows = db.query(QStringLiteral("select name from pragma_table_info(?1)"), {table});
    for (int row = 0; row < rows.count(); ++row)
        names.insert(rows.valueAt(row, QStringLiteral("name")).toString().toUpper());
    return names;
}

// A table made by an older release keeps its rows; the columns added since are appended.
void AddMissingColumns(Database& db, const TableDefinition& table)
{
    const QSet<QString> present = ExistingColumns(db, table.name);
    for (const QString& column : table.columns) {
        const QString name = column.section(u' ', 0, 0);
        if (present.contains(name.toUpper()))
            continue;
        if (column.contains(QLatin1String("PRIMARY KEY"), Qt::CaseInsensitive))
            throw DatabaseError(
                QStringLiteral("数据库表 %1 缺少主键列 %2，无法升级。").arg(table.name, name));
        db.executeScript(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(table.name, column));
    }
}

// Creates what is missing: tables first, then the columns older files lack, then the indexes
// (an index on a column that is not there yet would fail).
// Triggers hold semicolons of their own, so they come from a script run whole after the tables.
void ApplyScript(Database& db, const QString& resource, int version, const QString& triggers = {})
{
    const SchemaScript script = ParseScript(ResourceText(resource));
    Transaction transaction(db);
    for (const QString& statement : script.tableStatements)
        db.executeScript(statement);
    for (const TableDefinition& table : script.tables)
        AddMissingColumns(db, table);
    for (const QString& statement : script.otherStatements)
        db.executeScript(statement);
    if (!triggers.isEmpty())
        db.executeScript(ResourceText(triggers));
    db.setSchemaVersion(version);
    transaction.commit();
}

} // namespace

void CreateRegistrySchema(Database& db)
{
    ApplyScript(db, QStringLiteral("registry.sql"), kRegistrySchemaVersion);
}

void CreateProjectSchema(Database& db)
{
    ApplyScript(db, QStringLiteral("project.sql"), kProjectSchemaVersion,
                QStringLiteral("project_triggers.sql"));
}

void SeedTemplate(Database& db)
{
    Transaction transaction(db);
    db.executeScript(ResourceText(QStringLiteral("template_seed.sql")));
    transaction.commit();
}

void UpgradeProjectSchema(Database& db)
{
    const int version = db.schemaVersion();
    if (version > kProjectSchemaVersion)
        throw DatabaseError(QStringLiteral("数据库版本(%1)高于本程序支持的版本(%2)，请升级程序。")
                                .arg(version)
                                .arg(kProjectSchemaVersion));
    // Version 1 is the first release; version 2 adds the decision record (PSJL) and its triggers.
    // Every step only adds what is missing, so the one script brings any older file up to date.
    if (version < kProjectSchemaVersion)
        CreateProjectSchema(db);
}

} // namespace bidreview::store
