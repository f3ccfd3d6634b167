#pragma once

#include <QString>
#include <QStringList>

namespace bidreview::store {
class RowSet;
}

namespace bidreview::cli {

// Rows as a JSON array of objects, keys in column order, numbers as numbers, NULL as null.
QString RowsToJson(const store::RowSet& rows);
// The same rows as one JSON object text each, to join several results into one array (JsonArray).
QStringList RowsToJsonObjects(const store::RowSet& rows);
QString JsonArray(const QStringList& objects);
QString JsonString(const QString& text);

} // namespace bidreview::cli
