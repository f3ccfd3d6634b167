#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string_view>

namespace bidreview::bidfile {

class BidDocument;
struct DocumentPart;

// An element of a BidDocument. It keeps the part of the document it lives in parsed for as long as it
// exists, and walks the children of a large element a batch at a time, so that a large file is never
// held parsed as a whole. Valid while its document lives.
class XmlElement final
{
  public:
    class Children;

    XmlElement() = default;
    XmlElement(pugi::xml_node node, std::shared_ptr<const DocumentPart> part, const BidDocument* document,
               int large);

    explicit operator bool() const { return bool(m_node); }
    // The element itself, for its name and attributes; a large element's node has no children.
    pugi::xml_node node() const { return m_node; }
    const char* name() const { return m_node.name(); }

    // The child elements in order (text and other nodes are passed over).
    Children children() const;
    // The first child element with that name (compared as SameName does); empty when there is none.
    XmlElement firstChild(std::string_view lowerName) const;
    int elementCount() const;

  private:
    pugi::xml_node m_node;
    std::shared_ptr<const DocumentPart> m_part;
    const BidDocument* m_document = nullptr;
    int m_large = -1;
};

class XmlElement::Children final
{
  public:
    class iterator final
    {
      public:
        const XmlElement& operator*() const { return m_current; }
        iterator& operator++();
        bool operator!=(const iterator& other) const { return m_current.node() != other.m_current.node(); }

      private:
        friend class Children;
        void settle(pugi::xml_node node);

        const XmlElement* m_parent = nullptr;
        int m_batch = 0;
        std::size_t m_index = 0; // of the current element within its batch
        std::shared_ptr<const DocumentPart> m_part;
        XmlElement m_current;
    };

    explicit Children(const XmlElement& parent) : m_parent(parent) {}
    iterator begin() const;
    iterator end() const { return {}; }

  private:
    XmlElement m_parent;
};

} // namespace bidreview::bidfile
