/*
 * Collects column/value pairs and turns them into one parameterised INSERT or UPDATE on a single
 * table. Every name passes through SqlIdentifier and every value is bound to a positional "?", so
 * values never become part of the SQL text.
 */
#include "store/RowWriter.h"

#include "store/Database.h"
#include "store/DatabaseError.h"

#include <QRegularExpression>
#include <QStringList>

namespace bidreview::store {

QString SqlIdentifier(const QString& name)
{
    // The first character must be an ASCII letter or underscore, the rest letters, digits or
    // underscores: "GC" becomes "\"GC\"", while "my-col" or "1a" throws. No quote character can
    // pass.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw DatabaseError(QStringLiteral("invalid identifier: %1").arg(name));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

RowWriter::RowWriter(Database& db, QString table) : m_db(db), m_table(std::move(table))
{
    // The result is discarded; the call is there only so a bad table name throws in the
    // constructor.
    SqlIdentifier(m_table);
}

RowWriter& RowWriter::set(const QString& column, const QVariant& value)
{
    SqlIdentifier(column);
    for (auto& field : m_fields) {
        // A second set("gcmc", x) after set("GCMC", y) replaces the value but keeps the first
        // spelling and position.
        if (field.first.compare(column, Qt::CaseInsensitive) == 0) {
            field.second = value;
            return *this;
        }
    }
    m_fields.emplace_back(column, value);
    return *this;
}

qint64 RowWriter::insert()
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const auto& [column, value] : m_fields) {
        columns << SqlIdentifier(column);
        marks << QStringLiteral("?");
        values << value;
    }
    // With no fields, DEFAULT VALUES lets every column take its default.
    const QString sql =
        columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(SqlIdentifier(m_table))
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(SqlIdentifier(m_table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    m_db.execute(sql, values);
    return m_db.lastInsertId();
}

int RowWriter::update(const QString& keyColumn, const QVariant& key)
{
    // With nothing assigned, nothing runs and 0 rows are reported.
    if (m_fields.empty())
        return 0;
    QStringList assignments;
    QVariantList values;
    for (const auto& [column, value] : m_fields) {
        assignments << SqlIdentifier(column) + QStringLiteral("=?");
        values << value;
    }
    // The key goes last to match the final "?" of the WHERE clause; keyColumn is checked only when
    // the SQL is built.
    values << key;
    return m_db.execute(
        QStringLiteral("UPDATE %1 SET %2 WHERE %3=?")
            .arg(SqlIdentifier(m_table), assignments.join(QLatin1Char(',')), SqlIdentifier(keyColumn)),
        values);
}

} // namespace bidreview::store
