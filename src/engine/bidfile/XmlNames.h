#pragma once

#include <QString>
#include <array>
#include <pugixml.hpp>
#include <string_view>

namespace bidreview::bidfile {

// Bid files are written in upper case by some tools and lower case by others, so element and attribute
// names are compared without regard to ASCII case. Every wanted name is passed in lower case.
bool SameName(const char* name, std::string_view lowerName);
bool SameName(std::string_view name, std::string_view lowerName);

// The first child element with that name; a null node when there is none.
pugi::xml_node FirstChild(pugi::xml_node parent, std::string_view lowerName);
// Number of child elements (text and other nodes do not count).
int ElementCount(pugi::xml_node parent);

pugi::xml_attribute FindAttribute(pugi::xml_node node, std::string_view lowerName);
bool HasAttribute(pugi::xml_node node, std::string_view lowerName);
// An absent attribute reads as the empty text.
std::string_view AttributeView(pugi::xml_node node, std::string_view lowerName);
QString AttributeText(pugi::xml_node node, std::string_view lowerName);

inline QString ToQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// The values of a fixed list of attributes of one element, found in a single pass over the element's
// attributes; a name that occurs twice (in any case) gives its first value.
template <std::size_t N> class AttributeRow final
{
  public:
    AttributeRow(pugi::xml_node node, const std::array<std::string_view, N>& lowerNames)
    {
        std::size_t found = 0;
        for (pugi::xml_attribute attribute = node.first_attribute(); attribute && found < N;
             attribute = attribute.next_attribute()) {
            for (std::size_t i = 0; i < N; ++i) {
                if (!m_present[i] && SameName(attribute.name(), lowerNames[i])) {
                    m_values[i] = attribute.value();
                    m_present[i] = true;
                    ++found;
                    break;
                }
            }
        }
    }

    std::string_view operator[](std::size_t i) const { return m_values[i]; }
    bool has(std::size_t i) const { return m_present[i]; }
    bool isEmpty(std::size_t i) const { return m_values[i].empty(); }

  private:
    std::array<std::string_view, N> m_values{};
    std::array<bool, N> m_present{};
};

} // namespace bidreview::bidfile
