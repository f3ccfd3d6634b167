#pragma once

#include <QByteArray>
#include <pugixml.hpp>
#include <vector>

namespace bidreview::bidfile {

// One parsed piece of a bid document: the whole document, the document without its root's content, or
// one batch of a large element's children. The tree points into `text`, which is parsed in place.
struct DocumentPart
{
    QByteArray text;
    pugi::xml_document document;
    // For a batch: per top-level element, in order, the index of its large-element record or -1.
    std::vector<int> largeElements;

    // Parses `text`; a batch is parsed as a fragment (several elements and the text between them).
    pugi::xml_parse_result parse(bool fragment);
};

} // namespace bidreview::bidfile
