/*
 * Copies a Statement's whole result into memory, then serves fields by position or by
 * case-insensitive name, either from the row under the cursor or from any row by index.
 */
#include "store/RowSet.h"

#include "store/DatabaseError.h"
#include "store/Statement.h"

namespace bidreview::store {

RowSet RowSet::readAll(Statement& statement)
{
    RowSet set;
    set.m_columns = statement.columnNames();
    for (int i = 0; i < set.m_columns.size(); ++i)
        set.m_index.insert(set.m_columns.at(i).toLower(), i); // first of equal names wins below
    // Walking from the last column to the first overwrites each entry, so among names equal apart
    // from case, the lowest index remains: for columns "ID" and "id", the key "id" ends at 0.
    for (int i = int(set.m_columns.size()) - 1; i >= 0; --i)
        set.m_index.insert(set.m_columns.at(i).toLower(), i);
    const int columns = int(set.m_columns.size());
    while (statement.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(statement.value(c));
        set.m_rows.push_back(std::move(row));
    }
    return set;
}

bool RowSet::hasColumn(const QString& name) const
{
    return m_index.contains(name.toLower());
}

int RowSet::columnIndex(const QString& name) const
{
    const auto it = m_index.constFind(name.toLower());
    if (it == m_index.constEnd())
        throw DatabaseError(QStringLiteral("no column named %1").arg(name));
    return it.value();
}

QVariant RowSet::value(const QString& name) const
{
    return value(columnIndex(name));
}

QVariant RowSet::value(int column) const
{
    // This also covers an empty set, because m_current starts at 0 and size is 0.
    if (atEnd())
        throw DatabaseError(QStringLiteral("no current row"));
    // QVariantList::value gives a null QVariant for an out-of-range column rather than throwing.
    return m_rows.at(m_current).value(column);
}

QVariant RowSet::valueAt(int row, const QString& name) const
{
    // The row is checked by std::vector::at, which throws std::out_of_range, not DatabaseError.
    return m_rows.at(size_t(row)).value(columnIndex(name));
}

} // namespace bidreview::store
