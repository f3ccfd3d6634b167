/*
 * Writes JSON as hand-built text so that keys keep the order they are given in. Scalars go through
 * JsonValue and FiniteNumber, and objects through JsonFields. Arrays go through JsonList on one
 * line, or through JsonArray with one object per indented line. RowsToJson chains
 * RowsToJsonObjects, JsonObject and JsonArray over a row set.
 */
#include "JsonRows.h"

#include "store/RowSet.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <charconv>
#include <cmath>

namespace bidreview::cli {

QString JsonString(const QString& text)
{
    // Let Qt do the escaping: serialise a one-element array and strip the brackets.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    // The compact text of a one-element array is ["..."], so dropping its first and last bytes
    // leaves the quoted, escaped string. For example, ab becomes "ab".
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

namespace {

QString FiniteNumber(double value)
{
    // NaN and the infinities have no JSON form, so they are written as null.
    if (!std::isfinite(value))
        return QStringLiteral("null");
    char buffer[64];
    // to_chars without a precision gives the shortest text that reads back as the same double, for
    // example 0.1 rather than 0.10000000000000001. 64 bytes is more than any double needs.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value); // shortest round trip
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

} // namespace

QString JsonValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("null");
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return FiniteNumber(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::QByteArray:
        // Byte arrays have no JSON type, so they are written as a Base64 string.
        return JsonString(QString::fromLatin1(value.toByteArray().toBase64()));
    default:
        return JsonString(value.toString());
    }
}

QString JsonNumber(std::optional<double> value)
{
    return value ? FiniteNumber(*value) : QStringLiteral("null");
}

QString JsonFields(const QList<JsonField>& fields)
{
    QStringList texts;
    for (const JsonField& field : fields)
        texts << JsonString(field.key) + QStringLiteral(": ") + field.json;
    return QLatin1Char('{') + texts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString JsonList(const QStringList& values)
{
    return QLatin1Char('[') + values.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString RowsToJson(const store::RowSet& rows)
{
    return JsonArray(RowsToJsonObjects(rows));
}

QStringList RowsToJsonObjects(const store::RowSet& rows)
{
    QStringList objects;
    for (int r = 0; r < rows.count(); ++r)
        objects << JsonObject(rows.columns(), rows.row(r));
    return objects;
}

QString JsonObject(const QStringList& keys, const QVariantList& values)
{
    QList<JsonField> fields;
    for (int c = 0; c < keys.size(); ++c)
        fields.append({keys.at(c), JsonValue(values.value(c))});
    return JsonFields(fields);
}

QString JsonArray(const QStringList& objects)
{
    if (objects.isEmpty())
        return QStringLiteral("[]");
    return QStringLiteral("[\n  ") + objects.join(QStringLiteral(",\n  ")) + QStringLiteral("\n]");
}

} // namespace bidreview::cli
