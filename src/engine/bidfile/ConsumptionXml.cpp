/*
 * Builds the HLXML text of an item by copying it into a document of its own, stripping the copy
 * and printing it without any formatting; the source tree is left as it was.
 */
#include "bidfile/ConsumptionXml.h"

#include "bidfile/XmlNames.h"

#include <QByteArray>

namespace bidreview::bidfile {

namespace {

struct Utf8Writer final : pugi::xml_writer
{
    QByteArray bytes;
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};

void RemoveAttributesExcept(pugi::xml_node node, std::string_view keep)
{
    pugi::xml_attribute attribute = node.first_attribute();
    while (attribute) {
        // The next attribute is taken before any removal, since the removed handle no longer leads
        // to its sibling.
        const pugi::xml_attribute next = attribute.next_attribute();
        if (keep.empty() || !SameName(attribute.name(), keep))
            node.remove_attribute(attribute);
        attribute = next;
    }
}

void RemoveChildren(pugi::xml_node node, std::string_view name)
{
    pugi::xml_node child = node.first_child();
    while (child) {
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element && SameName(child.name(), name))
            node.remove_child(child);
        child = next;
    }
}

} // namespace

QString ReducedConsumptionXml(pugi::xml_node item)
{
    pugi::xml_document document;
    pugi::xml_node copy = document.append_copy(item);
    // An empty keep removes every attribute of the copied item.
    RemoveAttributesExcept(copy, {});
    for (pugi::xml_node quota = copy.first_child(); quota; quota = quota.next_sibling()) {
        if (quota.type() != pugi::node_element)
            continue;
        RemoveAttributesExcept(quota, "gcsl");
        RemoveChildren(quota, "zhdjzc");
    }
    Utf8Writer writer;
    // No indentation and no line breaks, so the text holds only what the copy holds.
    copy.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return QString::fromUtf8(writer.bytes);
}

} // namespace bidreview::bidfile
