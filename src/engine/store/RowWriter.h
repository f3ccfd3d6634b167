#pragma once

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace bidreview::store {

class Database;

// Appends or edits one row of a table: assign fields, then post. The new key is returned by insert().
// Table and column names are the program's own and are checked to be plain identifiers.
class RowWriter final
{
  public:
    RowWriter(Database& db, QString table);

    RowWriter& set(const QString& column, const QVariant& value);
    // Posts a new row and returns its auto-increment key.
    qint64 insert();
    // Posts the assigned fields to the rows whose keyColumn equals key; returns the rows changed.
    int update(const QString& keyColumn, const QVariant& key);
    void clear() { m_fields.clear(); }

  private:
    Database& m_db;
    QString m_table;
    std::vector<std::pair<QString, QVariant>> m_fields;
};

// Quotes a table or column name of the program's own; throws DatabaseError for anything else.
QString SqlIdentifier(const QString& name);

} // namespace bidreview::store
