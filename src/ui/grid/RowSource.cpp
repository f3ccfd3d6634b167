/*
 * Gives grid fills one way to read result rows, whether they come from a stepped SQLite statement
 * or an in-memory RowSet. RowSource derives type, text and field from the QVariant that value()
 * returns. StatementSource reads SQLite values directly instead, and RowSetSource walks a RowSet
 * by index. Callers call next() before reading each row, then read columns by the index
 * columnIndex gave.
 */
#include "grid/RowSource.h"

#include "store/RowSet.h"
#include "store/Statement.h"

#include <sqlite3.h>

namespace bidreview::ui {

FieldType RowSource::type(int column) const
{
    const QVariant cell = value(column);
    // Checked first, so a null of any type counts as Null.
    if (cell.isNull())
        return FieldType::Null;
    switch (cell.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    // Booleans count as integers.
    case QMetaType::Bool:
        return FieldType::Integer;
    case QMetaType::Double:
        return FieldType::Real;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    // Strings and every other variant type count as Text.
    default:
        return FieldType::Text;
    }
}

QString RowSource::text(int column) const
{
    const QVariant cell = value(column);
    // Byte arrays are decoded as UTF-8; other values go through QVariant's string conversion.
    return cell.typeId() == QMetaType::QByteArray ? QString::fromUtf8(cell.toByteArray()) : cell.toString();
}

FieldValue RowSource::field(int column) const
{
    FieldValue value;
    value.type = type(column);
    switch (value.type) {
    case FieldType::Integer:
        value.integer = integer(column);
        break;
    case FieldType::Real:
        value.real = real(column);
        break;
    case FieldType::Text:
    case FieldType::Blob:
        value.text = text(column);
        break;
    case FieldType::Null:
        break;
    }
    return value;
}

// Keeps a reference, so the statement must outlive the source.
StatementSource::StatementSource(store::Statement& statement) : m_statement(statement) {}

bool StatementSource::next()
{
    return m_statement.next();
}

int StatementSource::columnIndex(const QString& field) const
{
    // An empty field name gives -1 without asking the statement.
    return field.isEmpty() ? -1 : m_statement.columnIndex(field);
}

QVariant StatementSource::value(int column) const
{
    return m_statement.value(column);
}

// Column values are read through sqlite3_column_value once per cell: the sqlite3_column_* calls
// each take the connection's mutex, and a large fill would take it twice or thrice per cell. The
// statement is stepped on this thread only, so nothing changes the value while it is read.
sqlite3_value* StatementSource::cell(int column) const
{
    return sqlite3_column_value(m_statement.handle(), column);
}

FieldType StatementSource::type(int column) const
{
    switch (sqlite3_value_type(cell(column))) {
    case SQLITE_INTEGER:
        return FieldType::Integer;
    case SQLITE_FLOAT:
        return FieldType::Real;
    case SQLITE_TEXT:
        return FieldType::Text;
    case SQLITE_BLOB:
        return FieldType::Blob;
    // Covers SQLITE_NULL.
    default:
        return FieldType::Null;
    }
}

qint64 StatementSource::integer(int column) const
{
    return sqlite3_value_int64(cell(column));
}

double StatementSource::real(int column) const
{
    return sqlite3_value_double(cell(column));
}

QString StatementSource::text(int column) const
{
    sqlite3_value* value = cell(column);
    // The text is fetched before the byte count, so the count is that of the UTF-8 text.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return QString::fromUtf8(bytes, sqlite3_value_bytes(value));
}

FieldValue StatementSource::field(int column) const
{
    sqlite3_value* value = cell(column);
    FieldValue field;
    // Text and blob both become Text, held as a view on SQLite's bytes instead of a QString. The
    // view holds only until the statement steps again. SQLITE_NULL leaves the field as it was
    // default-built.
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        field.type = FieldType::Integer;
        field.integer = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT:
        field.type = FieldType::Real;
        field.real = sqlite3_value_double(value);
        break;
    case SQLITE_NULL:
        break;
    default: {
        field.type = FieldType::Text;
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
        // A null pointer (empty value) becomes "", so the view never points at null.
        field.utf8 = QByteArrayView(bytes ? bytes : "", sqlite3_value_bytes(value));
        break;
    }
    }
    return field;
}

bool RowSetSource::next()
{
    // Advances first, then checks, so value() reads the row that next() has just moved to.
    ++m_row;
    return m_row < m_rows.count();
}

int RowSetSource::columnIndex(const QString& field) const
{
    if (field.isEmpty())
        return -1;
    const QStringList& columns = m_rows.columns();
    for (int i = 0; i < columns.size(); ++i) {
        // Case is ignored; with duplicate names, the first match wins.
        if (columns.at(i).compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant RowSetSource::value(int column) const
{
    return m_rows.row(m_row).at(column);
}

} // namespace bidreview::ui
