/*
 * Converts between one `Col` element and a GridColumn, one child element per field, and parses the
 * file's two boolean forms: flags written "-1"/"0" (CanEdit, Showed) and words written
 * "True"/"False" (IsSum). Reading starts from a default descriptor and overwrites only the fields
 * whose elements are present. Writing appends all ten in a fixed order, so ReadGridColumn reads
 * back what WriteGridColumn writes.
 */
#include "core/GridLayoutXml.h"

#include "core/GridLayoutError.h"

namespace bidreview::core {

namespace {

QString ChildText(const pugi::xml_node& parent, const char* name)
{
    // A missing child yields an empty string, since pugixml gives an empty value for a null node.
    return QString::fromUtf8(parent.child(name).child_value());
}

bool HasChild(const pugi::xml_node& parent, const char* name)
{
    return bool(parent.child(name));
}

// Integers that do not convert keep the default: a damaged width should not cost the whole layout.
int ReadInteger(const pugi::xml_node& col, const char* name, int fallback)
{
    if (!HasChild(col, name))
        return fallback;
    bool ok = false;
    // Blanks around the number are allowed: " 12 " gives 12, while "12px" or an empty element
    // gives the fallback.
    const int value = ChildText(col, name).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

void AppendValue(pugi::xml_node col, const char* name, const QString& value)
{
    col.append_child(name).text().set(value.toUtf8().constData());
}

QString FlagText(bool flag)
{
    return flag ? QStringLiteral("-1") : QStringLiteral("0");
}

} // namespace

bool ReadFlagText(const QString& text, bool fallback)
{
    const QString value = text.trimmed();
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Any number counts, not only -1 and 0: "2" and "0.5" read true and "0.0" reads false, while
    // text such as "Yes" keeps the fallback.
    return ok ? number != 0 : fallback;
}

bool ReadWordBool(const QString& text)
{
    const QString value = text.trimmed();
    if (!value.isEmpty()) {
        // Only the first letter decides, so "Yes", "true" and "Nope" are all accepted, while an
        // empty or blank text throws.
        const QChar first = value.front().toUpper();
        if (first == QLatin1Char('T') || first == QLatin1Char('Y'))
            return true;
        if (first == QLatin1Char('F') || first == QLatin1Char('N'))
            return false;
    }
    throw GridLayoutError(GridLayoutError::Kind::InvalidValue,
                          QStringLiteral("Cannot convert value to bool"));
}

GridColumn ReadGridColumn(const pugi::xml_node& col)
{
    GridColumn column;
    if (HasChild(col, "CanEdit"))
        column.CanEdit = ReadFlagText(ChildText(col, "CanEdit"), column.CanEdit);
    column.ColWidth = ReadInteger(col, "ColWidth", column.ColWidth);
    // Caption keeps its blanks, while the two identifier fields below are trimmed.
    column.Caption = ChildText(col, "Caption");
    column.xmlAttrName = ChildText(col, "xmlAttrName").trimmed();
    if (HasChild(col, "Showed"))
        column.Showed = ReadFlagText(ChildText(col, "Showed"), column.Showed);
    column.Alignment = ReadInteger(col, "Alignment", column.Alignment);
    column.ColID = ChildText(col, "ColID").trimmed();
    column.EditorType = ReadInteger(col, "EditorType", column.EditorType);
    column.Decimal = ReadInteger(col, "Decimal", column.Decimal);
    if (HasChild(col, "IsSum"))
        column.IsSum = ReadWordBool(ChildText(col, "IsSum"));
    return column;
}

void WriteGridColumn(pugi::xml_node col, const GridColumn& column)
{
    AppendValue(col, "CanEdit", FlagText(column.CanEdit));
    AppendValue(col, "ColWidth", QString::number(column.ColWidth));
    AppendValue(col, "Caption", column.Caption);
    AppendValue(col, "xmlAttrName", column.xmlAttrName);
    AppendValue(col, "Showed", FlagText(column.Showed));
    AppendValue(col, "Alignment", QString::number(column.Alignment));
    AppendValue(col, "ColID", column.ColID);
    AppendValue(col, "EditorType", QString::number(column.EditorType));
    AppendValue(col, "Decimal", QString::number(column.Decimal));
    AppendValue(col, "IsSum", column.IsSum ? QStringLiteral("True") : QStringLiteral("False"));
}

} // namespace bidreview::core
