/*
 * Converts values between QVariant and SQLite. BindValue picks the sqlite3_bind_* call that
 * matches the QVariant's type; ColumnValue and SqliteValue read a result column or a function
 * argument back through one shared switch on SQLite's storage class. Text travels as UTF-8 in both
 * directions. A failed bind throws DatabaseError carrying the connection's message and return
 * code.
 */
#include "store/SqlValue.h"

#include "store/DatabaseError.h"

#include <QDate>
#include <QDateTime>
#include <sqlite3.h>

namespace bidreview::store {

namespace {

void Check(int rc, sqlite3_stmt* statement)
{
    // The message comes from the connection that owns the statement, found through
    // sqlite3_db_handle.
    if (rc != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(statement))), rc);
}

void BindText(sqlite3_stmt* statement, int index, const QString& text)
{
    // utf8 dies when this function returns; SQLITE_TRANSIENT makes SQLite take its own copy first.
    const QByteArray utf8 = text.toUtf8();
    Check(sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT),
          statement);
}

} // namespace

void BindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    // Null and invalid variants both bind SQL NULL.
    if (value.isNull() || !value.isValid()) {
        Check(sqlite3_bind_null(statement, index), statement);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Booleans are stored 0/1 so that comparisons with TRUE and FALSE hold.
        Check(sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0), statement);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        // Every one of these types fits in 64 signed bits.
        Check(sqlite3_bind_int64(statement, index, value.toLongLong()), statement);
        return;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // The cast keeps the bits, so values above the qint64 maximum read back negative: the
        // largest quint64 reads as -1.
        Check(sqlite3_bind_int64(statement, index, qint64(value.toULongLong())), statement);
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        // Float is widened to double.
        Check(sqlite3_bind_double(statement, index, value.toDouble()), statement);
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        Check(sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT),
              statement);
        return;
    }
    case QMetaType::QDate:
        // Dates and date-times are stored as text in the same formats ProjectRegistry stamps, so
        // comparing the texts orders them by time.
        BindText(statement, index, value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
        return;
    case QMetaType::QDateTime:
        BindText(statement, index, value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return;
    default:
        // Everything else, QString included, binds through toString; a type with no string
        // conversion binds empty text.
        BindText(statement, index, value.toString());
        return;
    }
}

namespace {

// Each accessor is a lambda called only in its own branch, so only the getter for the stored class
// runs and SQLite makes no conversion. NULL and unknown classes give an invalid QVariant.
QVariant FromTypedValue(int type, auto integer, auto real, auto text, auto bytes)
{
    switch (type) {
    case SQLITE_INTEGER:
        return QVariant(qint64(integer()));
    case SQLITE_FLOAT:
        return QVariant(real());
    case SQLITE_TEXT:
        return QVariant(text());
    case SQLITE_BLOB:
        return QVariant(bytes());
    default:
        return QVariant();
    }
}

} // namespace

QVariant ColumnValue(sqlite3_stmt* statement, int column)
{
    return FromTypedValue(
        sqlite3_column_type(statement, column), [&] { return sqlite3_column_int64(statement, column); },
        [&] { return sqlite3_column_double(statement, column); },
        [&] {
            // The text is fetched before the byte count, so the count is the length of the UTF-8
            // form just returned.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
        },
        [&] {
            // A zero-length blob can come back as a null pointer; a QByteArray built from it with
            // length 0 is empty.
            const auto* blob = static_cast<const char*>(sqlite3_column_blob(statement, column));
            return QByteArray(blob, sqlite3_column_bytes(statement, column));
        });
}

QVariant SqliteValue(sqlite3_value* value)
{
    return FromTypedValue(
        sqlite3_value_type(value), [&] { return sqlite3_value_int64(value); },
        [&] { return sqlite3_value_double(value); },
        [&] {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            return QString::fromUtf8(text, sqlite3_value_bytes(value));
        },
        [&] {
            const auto* blob = static_cast<const char*>(sqlite3_value_blob(value));
            return QByteArray(blob, sqlite3_value_bytes(value));
        });
}

} // namespace bidreview::store
