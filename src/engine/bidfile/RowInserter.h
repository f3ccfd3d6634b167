#pragma once

#include "store/Statement.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <string_view>

namespace bidreview::store {
class Database;
}

namespace bidreview::bidfile {

// One prepared INSERT for a table, prepared once and reused for every row of an import.
// Values are given in the order of the column list: start a row with row(), chain one call per
// column, finish with insert(). Values are bound straight into SQLite, without the QVariant round
// trip, because an import binds millions of them; texts passed as views (attribute values of the
// parsed file) are not copied and must stay alive until insert().
class RowInserter final
{
  public:
    class Row;

    RowInserter(store::Database& db, const QString& table, const QStringList& columns);
    RowInserter(const RowInserter&) = delete;
    RowInserter& operator=(const RowInserter&) = delete;

    Row row();

  private:
    friend class Row;
    qint64 finish(int boundColumns);

    store::Database& m_db;
    QString m_table;
    QStringList m_columns;
    store::Statement m_statement;
};

class RowInserter::Row final
{
  public:
    explicit Row(RowInserter& inserter) : m_inserter(inserter) {}

    Row& key(qint64 value);
    Row& text(std::string_view utf8);
    // A text of the program's own making; copied.
    Row& text(const QString& value);
    // A value for a numeric column: the empty text is NULL; a text that is not a number raises
    // BidFileError naming the column, as a numeric column cannot hold it.
    Row& number(std::string_view utf8);
    Row& number(std::optional<double> value);
    Row& null();
    // Posts the row and returns its new key (the rowid for tables without one).
    qint64 insert() { return m_inserter.finish(m_column); }

  private:
    void check(int resultCode);

    RowInserter& m_inserter;
    int m_column = 0;
};

} // namespace bidreview::bidfile
