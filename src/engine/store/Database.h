#pragma once

#include "store/SqlValue.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace SQLite {
class Database;
}
struct sqlite3;

namespace bidreview::store {

class RowSet;

// One open database file. Owns the connection; closes it when destroyed.
// Every value that comes from a file or a user goes in through params, never into the SQL text.
// Another process may use the same file: reading never waits, and a write waits up to kBusyTimeout
// for the other's write to end before it fails with kDatabaseBusyMessage.
class Database final
{
  public:
    enum class Mode { ReadWrite, ReadOnly, Create };

    static constexpr std::chrono::milliseconds kBusyTimeout{3000};

    // Opens the file and checks that it really is a database; throws DatabaseError otherwise. An empty
    // file is none, except to Create.
    explicit Database(const QString& path, Mode mode = Mode::ReadWrite,
                      std::chrono::milliseconds busyTimeout = kBusyTimeout);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QString path() const { return m_path; }
    bool isReadOnly() const { return m_mode == Mode::ReadOnly; }

    // Runs one or more statements without parameters (schema scripts, pragmas).
    void executeScript(const QString& sql);
    // Runs one statement; returns the number of rows it changed.
    int execute(const QString& sql, const SqlParams& params = {});
    // Reads a whole result into memory.
    RowSet query(const QString& sql, const SqlParams& params = {});
    // First column of the first row, or a null value when there is no row.
    QVariant scalar(const QString& sql, const SqlParams& params = {});

    qint64 lastInsertId() const;
    bool inTransaction() const;
    // Whether the file was removed or replaced since it was opened: what is written then is lost.
    bool fileHasMoved() const;

    // Writes that wait for the connection's first transaction (see Transaction), so that merely
    // opening a file never takes its write lock. They run at the start of every transaction until
    // one commits, and must therefore give the same result when run again.
    void deferWrite(std::function<void(Database&)> write);
    void runDeferredWrites();
    void deferredWritesCommitted() { m_deferredWrites.clear(); }
    bool tableExists(const QString& table);
    int schemaVersion();
    void setSchemaVersion(int version);

    sqlite3* handle() const;

  private:
    QString m_path;
    Mode m_mode;
    std::unique_ptr<SQLite::Database> m_db;
    std::vector<std::function<void(Database&)>> m_deferredWrites;
};

} // namespace bidreview::store
