/*
 * Wraps one prepared SQLite statement owned by m_stmt, which finalizes it through
 * sqlite3_finalize. The constructor accepts exactly one statement and throws DatabaseError
 * otherwise. Use runs in order: construct, bind or bindAll, then next or run until the rows are
 * done, and reset before running again. Column names and values are read from the row that next
 * last reached.
 */
#include "store/Statement.h"

#include "store/Database.h"
#include "store/DatabaseError.h"

#include <sqlite3.h>

namespace bidreview::store {

namespace {

// Takes the connection's last error text and adds up to 300 characters of the SQL.
[[noreturn]] void raise(Database& db, int rc, const QString& sql)
{
    QString message = QString::fromUtf8(sqlite3_errmsg(db.handle()));
    if (!sql.isEmpty())
        message += QStringLiteral(" [") + sql.left(300) + QLatin1Char(']');
    throw DatabaseError(message, rc);
}

// Whether SQL text follows the first statement: anything SQLite would prepare, or fail to. Blanks,
// comments and empty statements (";") prepare to nothing.
bool StatementFollows(Database& db, const char* tail, const char* end)
{
    // Each pass prepares the next piece of the tail; an error, a real statement, or no progress
    // means something follows. The check rest <= tail also keeps the loop from spinning in place.
    while (tail < end) {
        sqlite3_stmt* next = nullptr;
        const char* rest = nullptr;
        const int rc = sqlite3_prepare_v2(db.handle(), tail, int(end - tail), &next, &rest);
        // Finalizing a null handle does nothing, so blank pieces need no special case.
        sqlite3_finalize(next);
        if (rc != SQLITE_OK || next || rest <= tail)
            return true;
        tail = rest;
    }
    return false;
}

} // namespace

Statement::Statement(Database& db, const QString& sql) : m_db(db), m_stmt(nullptr, sqlite3_finalize)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db.handle(), utf8.constData(), int(utf8.size()), &raw, &tail);
    // The handle is handed to m_stmt before rc is checked, so it is finalized even when raise
    // throws.
    m_stmt.reset(raw);
    if (rc != SQLITE_OK)
        raise(db, rc, sql);
    // Blank or comment-only SQL prepares without error but yields no statement.
    if (!raw)
        throw DatabaseError(QStringLiteral("empty statement"));
    // SQLite prepares the first statement only; whatever follows would be dropped without a word.
    if (StatementFollows(db, tail, utf8.constEnd()))
        throw DatabaseError(QStringLiteral("only one statement may be run at a time [") + sql.left(300) +
                            QLatin1Char(']'));
}

Statement::~Statement() = default;

void Statement::bind(int index, const QVariant& value)
{
    BindValue(m_stmt.get(), index, value);
}

void Statement::bindAll(const SqlParams& params)
{
    const int expected = sqlite3_bind_parameter_count(m_stmt.get());
    // Fewer parameters are allowed and the rest stay NULL: "?1, ?2" given {x} leaves ?2 NULL.
    if (params.size() > expected)
        throw DatabaseError(
            QStringLiteral("too many parameters: %1 given, %2 expected").arg(params.size()).arg(expected));
    // Parameters are numbered from 1, so params.at(0) binds ?1.
    for (int i = 0; i < params.size(); ++i)
        bind(i + 1, params.at(i));
}

void Statement::reset()
{
    sqlite3_reset(m_stmt.get());
    // After clear_bindings every parameter is NULL, so values must be bound again before the next
    // run.
    sqlite3_clear_bindings(m_stmt.get());
}

bool Statement::next()
{
    const int rc = sqlite3_step(m_stmt.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // raise never returns, so no return value is needed here.
    raise(m_db, rc, QString::fromUtf8(sqlite3_sql(m_stmt.get())));
}

void Statement::run()
{
    // Steps to completion and throws away any rows.
    while (next()) {
    }
}

bool Statement::isReadOnly() const
{
    return sqlite3_stmt_readonly(m_stmt.get()) != 0;
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt.get());
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt.get(), column));
}

QStringList Statement::columnNames() const
{
    QStringList names;
    for (int i = 0; i < columnCount(); ++i)
        names << columnName(i);
    return names;
}

int Statement::columnIndex(const QString& name) const
{
    // Returns the first match, ignoring case, or -1; value(name) turns -1 into a DatabaseError.
    for (int i = 0; i < columnCount(); ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Statement::value(int column) const
{
    return ColumnValue(m_stmt.get(), column);
}

QVariant Statement::value(const QString& name) const
{
    const int column = columnIndex(name);
    if (column < 0)
        throw DatabaseError(QStringLiteral("no column named %1").arg(name));
    return value(column);
}

} // namespace bidreview::store
