#include "bidfile/XmlNames.h"

namespace bidreview::bidfile {

namespace {

constexpr char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

} // namespace

bool sameName(const char* name, std::string_view lowerName)
{
    for (const char wanted : lowerName) {
        if (*name == '\0' || lowerAscii(*name) != wanted)
            return false;
        ++name;
    }
    return *name == '\0';
}

pugi::xml_node firstChild(pugi::xml_node parent, std::string_view lowerName)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && sameName(child.name(), lowerName))
            return child;
    return {};
}

int elementCount(pugi::xml_node parent)
{
    int count = 0;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            ++count;
    return count;
}

pugi::xml_attribute findAttribute(pugi::xml_node node, std::string_view lowerName)
{
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute())
        if (sameName(attribute.name(), lowerName))
            return attribute;
    return {};
}

bool hasAttribute(pugi::xml_node node, std::string_view lowerName)
{
    return bool(findAttribute(node, lowerName));
}

std::string_view attributeView(pugi::xml_node node, std::string_view lowerName)
{
    const pugi::xml_attribute attribute = findAttribute(node, lowerName);
    return attribute ? std::string_view(attribute.value()) : std::string_view();
}

QString attributeText(pugi::xml_node node, std::string_view lowerName)
{
    return toQString(attributeView(node, lowerName));
}

} // namespace bidreview::bidfile
