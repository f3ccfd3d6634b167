#include "store/Database.h"

#include "store/DatabaseError.h"
#include "store/RowSet.h"
#include "store/SqlFunctions.h"
#include "store/Statement.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace bidreview::store {

namespace {

int OpenFlags(Database::Mode mode)
{
    switch (mode) {
    case Database::Mode::ReadOnly:
        return SQLite::OPEN_READONLY;
    case Database::Mode::Create:
        return SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE;
    case Database::Mode::ReadWrite:
        break;
    }
    return SQLite::OPEN_READWRITE;
}

} // namespace

Database::Database(const QString& path, Mode mode) : m_path(path), m_mode(mode)
{
    try {
        m_db = std::make_unique<SQLite::Database>(path.toUtf8().toStdString(), OpenFlags(mode), 5000);
        // SQLite opens lazily: reading the schema is what tells a database from any other file.
        m_db->exec("SELECT count(*) FROM sqlite_master");
        if (mode != Mode::ReadOnly) {
            m_db->exec("PRAGMA journal_mode=WAL");
            m_db->exec("PRAGMA synchronous=NORMAL");
        }
        m_db->exec("PRAGMA foreign_keys=OFF");
        RegisterSqlFunctions(m_db->getHandle());
    } catch (const SQLite::Exception& e) {
        m_db.reset();
        throw DatabaseError(QString::fromUtf8(e.what()), e.getErrorCode());
    }
}

Database::~Database() = default;

sqlite3* Database::handle() const
{
    return m_db->getHandle();
}

void Database::executeScript(const QString& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(handle(), sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw DatabaseError(message, rc);
    }
}

int Database::execute(const QString& sql, const SqlParams& params)
{
    Statement statement(*this, sql);
    statement.bindAll(params);
    statement.run();
    return sqlite3_changes(handle());
}

RowSet Database::query(const QString& sql, const SqlParams& params)
{
    Statement statement(*this, sql);
    statement.bindAll(params);
    return RowSet::readAll(statement);
}

QVariant Database::scalar(const QString& sql, const SqlParams& params)
{
    Statement statement(*this, sql);
    statement.bindAll(params);
    return statement.next() ? statement.value(0) : QVariant();
}

qint64 Database::lastInsertId() const
{
    return sqlite3_last_insert_rowid(handle());
}

bool Database::inTransaction() const
{
    return sqlite3_get_autocommit(handle()) == 0;
}

bool Database::tableExists(const QString& table)
{
    return scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?1 "
                                 "COLLATE NOCASE"),
                  {table})
               .toInt() > 0;
}

int Database::schemaVersion()
{
    return scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

void Database::setSchemaVersion(int version)
{
    // A pragma takes no parameters; the version is a number of ours, never outside input.
    executeScript(QStringLiteral("PRAGMA user_version=%1").arg(version));
}

} // namespace bidreview::store
