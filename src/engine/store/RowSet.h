#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace bidreview::store {

class Statement;

// A query result held in memory, walked with a cursor: fields by name (case ignored), next, end, count.
class RowSet final
{
  public:
    static RowSet readAll(Statement& statement);

    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    bool atEnd() const { return m_current >= m_rows.size(); }
    void next() { ++m_current; }
    void first() { m_current = 0; }

    const QStringList& columns() const { return m_columns; }
    bool hasColumn(const QString& name) const;
    // Field of the current row; throws DatabaseError for an unknown column or past the end.
    QVariant value(const QString& name) const;
    QVariant value(int column) const;
    // Field of any row.
    QVariant valueAt(int row, const QString& name) const;
    const QVariantList& row(int index) const { return m_rows.at(size_t(index)); }

  private:
    int columnIndex(const QString& name) const;

    QStringList m_columns;
    QHash<QString, int> m_index; // lower-cased name -> column
    std::vector<QVariantList> m_rows;
    size_t m_current = 0;
};

} // namespace bidreview::store
