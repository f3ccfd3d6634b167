#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace bidreview::store {
class RowSet;
}

namespace bidreview::cli {

// Rows as a JSON array of objects, keys in column order, numbers as numbers, NULL as null.
QString RowsToJson(const store::RowSet& rows);
// The same rows as one JSON object text each, to join several results into one array (JsonArray).
QStringList RowsToJsonObjects(const store::RowSet& rows);
QString JsonArray(const QStringList& objects);
// One object of keys and values (as in RowsToJson), for output that does not come from a query.
QString JsonObject(const QStringList& keys, const QVariantList& values);
QString JsonString(const QString& text);

} // namespace bidreview::cli
