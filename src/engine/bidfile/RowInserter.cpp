/*
 * Builds one parameterised INSERT per table and fills it a row at a time through a Row, which
 * binds values by position straight into the SQLite statement. Row counts the columns it has
 * bound, and insert() hands that count to finish. finish refuses a row whose count differs from
 * the column list, runs the statement, resets it and returns the new key. Every bind result goes
 * through check, so a failing bind raises DatabaseError with SQLite's message. A new Row is needed
 * for each row, as its column count starts at 0.
 */
#include "bidfile/RowInserter.h"

#include "bidfile/NumberValue.h"
#include "store/Database.h"
#include "store/DatabaseError.h"

#include <sqlite3.h>

namespace bidreview::bidfile {

namespace {

// Numbered marks match the 1-based index Row binds by: table "t" with columns a,b gives "INSERT
// INTO t (a,b) VALUES (?1,?2)".
QString InsertSql(const QString& table, const QStringList& columns)
{
    QStringList marks;
    for (qsizetype i = 1; i <= columns.size(); ++i)
        marks << QLatin1Char('?') + QString::number(i);
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QLatin1Char(',')) +
           QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace

// The statement is prepared from the constructor's arguments once, and serves every row that
// follows.
RowInserter::RowInserter(store::Database& db, const QString& table, const QStringList& columns)
    : m_db(db), m_table(table), m_columns(columns), m_statement(db, InsertSql(table, columns))
{
}

// A fresh Row starts at column 0, so each row binds all its values again from the first column.
RowInserter::Row RowInserter::row()
{
    return Row(*this);
}

// The count is checked before running, so a short or long row never posts: 3 columns with 2 bound
// raises "t: 2 values for 3 columns". The statement is reset on success and on failure alike, so
// the next row can use it.
qint64 RowInserter::finish(int boundColumns)
{
    if (boundColumns != m_columns.size())
        throw store::DatabaseError(QStringLiteral("%1: %2 values for %3 columns")
                                       .arg(m_table)
                                       .arg(boundColumns)
                                       .arg(m_columns.size()));
    try {
        m_statement.run();
    } catch (...) {
        m_statement.reset();
        throw;
    }
    m_statement.reset();
    return m_db.lastInsertId();
}

void RowInserter::Row::check(int resultCode)
{
    if (resultCode != SQLITE_OK)
        throw store::DatabaseError(QString::fromUtf8(sqlite3_errstr(resultCode)), resultCode);
}

// The pre-increment turns the count of bound values into SQLite's 1-based index: the first call
// binds ?1.
RowInserter::Row& RowInserter::Row::key(qint64 value)
{
    check(sqlite3_bind_int64(m_inserter.m_statement.handle(), ++m_column, value));
    return *this;
}

RowInserter::Row& RowInserter::Row::text(std::string_view utf8)
{
    // An absent attribute has no data at all; it is still the empty text, not NULL.
    const char* data = utf8.data() ? utf8.data() : "";
    // SQLITE_STATIC lets SQLite keep the pointer without a copy, which is why a view must outlive
    // insert().
    check(sqlite3_bind_text(m_inserter.m_statement.handle(), ++m_column, data, int(utf8.size()),
                            SQLITE_STATIC));
    return *this;
}

RowInserter::Row& RowInserter::Row::text(const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as `utf8` is destroyed when this returns.
    check(sqlite3_bind_text(m_inserter.m_statement.handle(), ++m_column, utf8.constData(), int(utf8.size()),
                            SQLITE_TRANSIENT));
    return *this;
}

RowInserter::Row& RowInserter::Row::number(std::string_view utf8)
{
    if (utf8.empty())
        return null();
    const std::optional<double> value = NumberValue(utf8);
    // m_column still counts the values bound so far, so as a 0-based index it names the column
    // this value goes into. After two binds it is 2, and m_columns.value(2) is the third column.
    if (!value)
        RaiseNotANumber(utf8, m_inserter.m_table + QLatin1Char('.') + m_inserter.m_columns.value(m_column));
    return number(value);
}

RowInserter::Row& RowInserter::Row::number(std::optional<double> value)
{
    // An absent number still takes its column, as NULL, so later values keep their positions.
    if (!value)
        return null();
    check(sqlite3_bind_double(m_inserter.m_statement.handle(), ++m_column, *value));
    return *this;
}

RowInserter::Row& RowInserter::Row::null()
{
    check(sqlite3_bind_null(m_inserter.m_statement.handle(), ++m_column));
    return *this;
}

} // namespace bidreview::bidfile
