/*
 * Wraps pugixml nodes so that an element's children can be walked whether they sit in the
 * element's own parsed part or, for a large element, in batches that BidDocument parses on demand.
 * Each element and iterator holds a shared pointer to its part, so a batch stays parsed only while
 * something refers into it.
 */
#include "bidfile/XmlElement.h"

#include "bidfile/BidDocument.h"
#include "bidfile/DocumentPart.h"
#include "bidfile/XmlNames.h"

namespace bidreview::bidfile {

// A large value of -1 marks an ordinary element; any other value is what BidDocument is asked for
// to count this element's children and load their batches.
XmlElement::XmlElement(pugi::xml_node node, std::shared_ptr<const DocumentPart> part,
                       const BidDocument* document, int large)
    : m_node(node), m_part(std::move(part)), m_document(document), m_large(large)
{
}

XmlElement::Children XmlElement::children() const
{
    // Children keeps its own copy of this element and the iterator points at that copy, so an
    // iterator is usable only while its Children object lives.
    return Children(*this);
}

XmlElement XmlElement::firstChild(std::string_view lowerName) const
{
    // For a large element this loads batch after batch until a name matches, so a miss parses them
    // all.
    for (const XmlElement& child : children())
        if (SameName(child.name(), lowerName))
            return child;
    return {};
}

int XmlElement::elementCount() const
{
    return m_large >= 0 ? m_document->childCount(m_large) : ElementCount(m_node);
}

XmlElement::Children::iterator XmlElement::Children::begin() const
{
    iterator it;
    it.m_parent = &m_parent;
    if (!m_parent.m_node)
        return it;
    if (m_parent.m_large < 0) {
        it.m_part = m_parent.m_part;
        it.settle(m_parent.m_node.first_child());
    } else {
        it.m_part = m_parent.m_document->loadBatch(m_parent.m_large, 0);
        it.settle(it.m_part->document.first_child());
    }
    return it;
}

XmlElement::Children::iterator& XmlElement::Children::iterator::operator++()
{
    // m_index counts elements, not nodes, because settle stops only on elements; it indexes the
    // batch's largeElements.
    ++m_index;
    settle(m_current.node().next_sibling());
    return *this;
}

// Moves to the first element at or after `node`, going on to the next batch of a large parent when the
// current one is used up; the iterator becomes the end when there is none.
void XmlElement::Children::iterator::settle(pugi::xml_node node)
{
    const XmlElement& parent = *m_parent;
    for (;;) {
        while (node && node.type() != pugi::node_element)
            node = node.next_sibling();
        if (node || parent.m_large < 0 || m_batch + 1 >= parent.m_document->batchCount(parent.m_large))
            break;
        m_part = parent.m_document->loadBatch(parent.m_large, ++m_batch);
        m_index = 0;
        node = m_part->document.first_child();
    }
    if (!node) {
        m_current = {};
        // Releasing the part lets the last batch go; the null node makes this iterator compare
        // equal to end().
        m_part.reset();
        return;
    }
    const int large = parent.m_large < 0 ? -1 : m_part->largeElements.at(m_index);
    m_current = XmlElement(node, m_part, parent.m_document, large);
}

} // namespace bidreview::bidfile
