#pragma once

#include <QVariant>
#include <QVariantList>

struct sqlite3_stmt;
struct sqlite3_value;

namespace bidreview::store {

// Values travel between the program and SQLite as QVariant: null, integer, double, text or bytes.
using SqlParams = QVariantList;

void BindValue(sqlite3_stmt* statement, int index, const QVariant& value);
QVariant ColumnValue(sqlite3_stmt* statement, int column);
QVariant SqliteValue(sqlite3_value* value);

} // namespace bidreview::store
