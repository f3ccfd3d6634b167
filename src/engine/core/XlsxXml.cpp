/*
 * Shared pugixml helpers for reading .xlsx parts: element lookup that ignores namespace prefixes,
 * text of string items, and the error each reader failure raises.
 */
#include "core/XlsxXml.h"

#include "core/EngineError.h"

#include <QDir>
#include <cstring>

namespace bidreview::core {

void FailXlsx(const QString& path, const QString& why)
{
    throw EngineError(QStringLiteral("无法读取Excel文件“%1”：%2").arg(QDir::toNativeSeparators(path), why));
}

bool Named(pugi::xml_node node, const char* local)
{
    const char* name = node.name();
    // "x:row" compares as "row"; an unprefixed name is compared whole.
    if (const char* colon = std::strchr(name, ':'))
        name = colon + 1;
    return std::strcmp(name, local) == 0;
}

pugi::xml_node Child(pugi::xml_node parent, const char* local)
{
    for (pugi::xml_node child : parent.children())
        if (Named(child, local))
            return child;
    return {};
}

QString StringItem(pugi::xml_node item)
{
    QString text;
    for (pugi::xml_node part : item.children()) {
        // Runs contribute only their <t>; other children are skipped.
        if (Named(part, "t"))
            text += QString::fromUtf8(part.text().get());
        else if (Named(part, "r"))
            text += QString::fromUtf8(Child(part, "t").text().get());
    }
    return text;
}

} // namespace bidreview::core
