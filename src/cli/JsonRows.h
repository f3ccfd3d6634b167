#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace bidreview::store {
class RowSet;
}

namespace bidreview::cli {

// The command line writes JSON as text in the order it means: keys stay where they are put (QJsonObject
// would sort them), as the README lists them.

// Rows as a JSON array of objects, keys in column order, numbers as numbers, NULL as null.
QString RowsToJson(const store::RowSet& rows);
// The same rows as one JSON object text each, to join several results into one array (JsonArray).
QStringList RowsToJsonObjects(const store::RowSet& rows);
QString JsonArray(const QStringList& objects);
// One object of keys and values (as in RowsToJson), for output that does not come from a query.
QString JsonObject(const QStringList& keys, const QVariantList& values);
QString JsonString(const QString& text);
// A value as JSON text: numbers as numbers, null for a null or invalid value, text as a string.
QString JsonValue(const QVariant& value);
// A number, or null without one.
QString JsonNumber(std::optional<double> value);

// One key and its value already written as JSON (JsonValue, JsonFields, JsonList, JsonArray ...).
struct JsonField
{
    QString key;
    QString json;
};
// An object of the fields in the order given.
QString JsonFields(const QList<JsonField>& fields);
// Values already written as JSON as one array on one line.
QString JsonList(const QStringList& values);

} // namespace bidreview::cli
