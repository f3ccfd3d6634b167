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
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

namespace {

QString JsonNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("null");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value); // shortest round trip
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

QString JsonValue(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return QStringLiteral("null");
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
        return JsonNumber(value.toDouble());
    case QMetaType::QByteArray:
        return JsonString(QString::fromLatin1(value.toByteArray().toBase64()));
    default:
        return JsonString(value.toString());
    }
}

} // namespace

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
    QStringList fields;
    for (int c = 0; c < keys.size(); ++c)
        fields << JsonString(keys.at(c)) + QStringLiteral(": ") + JsonValue(values.value(c));
    return QLatin1Char('{') + fields.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString JsonArray(const QStringList& objects)
{
    if (objects.isEmpty())
        return QStringLiteral("[]");
    return QStringLiteral("[\n  ") + objects.join(QStringLiteral(",\n  ")) + QStringLiteral("\n]");
}

} // namespace bidreview::cli
