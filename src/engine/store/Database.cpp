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

Database::Database(const QString& path, Mode mode, std::chrono::milliseconds busyTimeout)
    : m_path(path), m_mode(mode)
{
    try {
        // Every connection waits for another's lock rather than failing at once; see kBusyTimeout.
        m_db = std::make_unique<SQLite::Database>(path.toUtf8().toStdString(), OpenFlags(mode),
                                                  int(busyTimeout.count()));
        // SQLite opens lazily: reading the schema is what tells a database from any other file.
        m_db->exec("SELECT count(*) FROM sqlite_master");
        // An empty file reads as an empty database, and the pragmas below would write one into it.
        if (mode != Mode::Create && m_db->execAndGet("PRAGMA page_count").getInt64() == 0)
            throw DatabaseError(QString::fromUtf8(sqlite3_errstr(SQLITE_NOTADB)), SQLITE_NOTADB);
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

bool Database::fileHasMoved() const
{
    int moved = 0;
    // Systems that cannot tell (and in-memory databases) answer with an error: nothing moved then.
    if (sqlite3_file_control(handle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return false;
    return moved != 0;
}

void Database::deferWrite(std::function<void(Database&)> write)
{
    m_deferredWrites.push_back(std::move(write));
}

void Database::runDeferredWrites()
{
    // A copy: a write may defer another, which then waits for the next transaction.
    const std::vector<std::function<void(Database&)>> writes = m_deferredWrites;
    for (const std::function<void(Database&)>& write : writes)
        write(*this);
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
