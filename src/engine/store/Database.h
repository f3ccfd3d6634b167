#pragma once

#include "store/SqlValue.h"

#include <QString>
#include <memory>

namespace SQLite {
class Database;
}
struct sqlite3;

namespace bidreview::store {

class RowSet;

// One open database file. Owns the connection; closes it when destroyed.
// Every value that comes from a file or a user goes in through params, never into the SQL text.
class Database final
{
  public:
    enum class Mode { ReadWrite, ReadOnly, Create };

    // Opens the file and checks that it really is a database; throws DatabaseError otherwise.
    explicit Database(const QString& path, Mode mode = Mode::ReadWrite);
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
    bool tableExists(const QString& table);
    int schemaVersion();
    void setSchemaVersion(int version);

    sqlite3* handle() const;

  private:
    QString m_path;
    Mode m_mode;
    std::unique_ptr<SQLite::Database> m_db;
};

} // namespace bidreview::store
