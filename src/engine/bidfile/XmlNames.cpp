/*
 * Looks up element and attribute names in a pugixml tree without regard to ASCII case, where each
 * wanted name must already be lower case, and gives attribute values as views into the parsed text
 * or as QString.
 */
#include "bidfile/XmlNames.h"

namespace bidreview::bidfile {

namespace {

constexpr char LowerAscii(char c)
{
    // Bytes outside A–Z, such as those of UTF-8 names, are compared unchanged.
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

} // namespace

bool SameName(const char* name, std::string_view lowerName)
{
    for (const char wanted : lowerName) {
        // The wanted side is never lowered, so an upper-case letter there matches nothing: "Item"
        // equals no name.
        if (*name == '\0' || LowerAscii(*name) != wanted)
            return false;
        ++name;
    }
    // Both must end together: "ITEMS" against "item" fails here.
    return *name == '\0';
}

bool SameName(std::string_view name, std::string_view lowerName)
{
    if (name.size() != lowerName.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (LowerAscii(name[i]) != lowerName[i])
            return false;
    return true;
}

pugi::xml_node FirstChild(pugi::xml_node parent, std::string_view lowerName)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && SameName(child.name(), lowerName))
            return child;
    return {};
}

int ElementCount(pugi::xml_node parent)
{
    int count = 0;
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element)
            ++count;
    return count;
}

pugi::xml_attribute FindAttribute(pugi::xml_node node, std::string_view lowerName)
{
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute;
         attribute = attribute.next_attribute())
        if (SameName(attribute.name(), lowerName))
            return attribute;
    return {};
}

bool HasAttribute(pugi::xml_node node, std::string_view lowerName)
{
    return bool(FindAttribute(node, lowerName));
}

std::string_view AttributeView(pugi::xml_node node, std::string_view lowerName)
{
    const pugi::xml_attribute attribute = FindAttribute(node, lowerName);
    // HasAttribute, not this view, tells an absent attribute from an empty one.
    return attribute ? std::string_view(attribute.value()) : std::string_view();
}

QString AttributeText(pugi::xml_node node, std::string_view lowerName)
{
    return ToQString(AttributeView(node, lowerName));
}

} // namespace bidreview::bidfile
