#pragma once

#include "store/SqlValue.h"

#include <QString>
#include <QStringList>
#include <memory>

struct sqlite3_stmt;

namespace bidreview::store {

class Database;

// A prepared statement, stepped row by row. Finalised when destroyed.
class Statement final
{
  public:
    // One statement; blanks, comments and semicolons may follow it, any other text raises DatabaseError.
    Statement(Database& db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters are numbered from 1, as SQLite numbers ?1, ?2, ...
    void bind(int index, const QVariant& value);
    void bindAll(const SqlParams& params);
    // Clears the bindings' results so the statement can run again with new values.
    void reset();

    // Steps to the next row; false at the end. Raises DatabaseError on failure.
    bool next();
    // Runs a statement that returns no rows.
    void run();
    // True when the statement cannot change the database.
    bool isReadOnly() const;

    int columnCount() const;
    QString columnName(int column) const;
    QStringList columnNames() const;
    // Column index by name, case ignored; -1 when there is no such column.
    int columnIndex(const QString& name) const;
    QVariant value(int column) const;
    QVariant value(const QString& name) const;
    // For readers that take values straight from SQLite (the grid fill), like Database::handle().
    sqlite3_stmt* handle() const { return m_stmt.get(); }

  private:
    Database& m_db;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> m_stmt;
};

} // namespace bidreview::store
