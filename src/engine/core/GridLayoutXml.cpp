#include "core/GridLayoutXml.h"

#include "core/GridLayoutError.h"

namespace bidreview::core {

namespace {

QString childText(const pugi::xml_node& parent, const char* name)
{
    return QString::fromUtf8(parent.child(name).child_value());
}

bool hasChild(const pugi::xml_node& parent, const char* name)
{
    return bool(parent.child(name));
}

// Integers that do not convert keep the default: a damaged width should not cost the whole layout.
int readInteger(const pugi::xml_node& col, const char* name, int fallback)
{
    if (!hasChild(col, name))
        return fallback;
    bool ok = false;
    const int value = childText(col, name).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

void appendValue(pugi::xml_node col, const char* name, const QString& value)
{
    col.append_child(name).text().set(value.toUtf8().constData());
}

QString flagText(bool flag)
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
    return ok ? number != 0 : fallback;
}

bool ReadWordBool(const QString& text)
{
    const QString value = text.trimmed();
    if (!value.isEmpty()) {
        const QChar first = value.front().toUpper();
        if (first == QLatin1Char('T') || first == QLatin1Char('Y'))
            return true;
        if (first == QLatin1Char('F') || first == QLatin1Char('N'))
            return false;
    }
    throw GridLayoutError(GridLayoutError::Kind::InvalidValue, QStringLiteral("Cannot convert value to bool"));
}

GridColumn ReadGridColumn(const pugi::xml_node& col)
{
    GridColumn column;
    if (hasChild(col, "CanEdit"))
        column.CanEdit = ReadFlagText(childText(col, "CanEdit"), column.CanEdit);
    column.ColWidth = readInteger(col, "ColWidth", column.ColWidth);
    column.Caption = childText(col, "Caption");
    column.xmlAttrName = childText(col, "xmlAttrName").trimmed();
    if (hasChild(col, "Showed"))
        column.Showed = ReadFlagText(childText(col, "Showed"), column.Showed);
    column.Alignment = readInteger(col, "Alignment", column.Alignment);
    column.ColID = childText(col, "ColID").trimmed();
    column.EditorType = readInteger(col, "EditorType", column.EditorType);
    column.Decimal = readInteger(col, "Decimal", column.Decimal);
    if (hasChild(col, "IsSum"))
        column.IsSum = ReadWordBool(childText(col, "IsSum"));
    return column;
}

void WriteGridColumn(pugi::xml_node col, const GridColumn& column)
{
    appendValue(col, "CanEdit", flagText(column.CanEdit));
    appendValue(col, "ColWidth", QString::number(column.ColWidth));
    appendValue(col, "Caption", column.Caption);
    appendValue(col, "xmlAttrName", column.xmlAttrName);
    appendValue(col, "Showed", flagText(column.Showed));
    appendValue(col, "Alignment", QString::number(column.Alignment));
    appendValue(col, "ColID", column.ColID);
    appendValue(col, "EditorType", QString::number(column.EditorType));
    appendValue(col, "Decimal", QString::number(column.Decimal));
    appendValue(col, "IsSum", column.IsSum ? QStringLiteral("True") : QStringLiteral("False"));
}

} // namespace bidreview::core
