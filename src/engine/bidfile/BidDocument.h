#pragma once

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>

namespace bidreview::bidfile {

// One parsed bid file. The text is decoded to UTF-8 first (see BidFileUtf8) and parsed in place, so the
// document keeps the buffer. Only elements and attributes are of interest; element text is kept but
// never read.
class BidDocument final
{
  public:
    BidDocument() = default;
    BidDocument(const BidDocument&) = delete;
    BidDocument& operator=(const BidDocument&) = delete;

    // Both raise BidFileError when the file cannot be read, decoded or parsed.
    void load(const QString& path);
    void loadBytes(QByteArray bytes);

    // The root element, whatever its name.
    pugi::xml_node root() const { return m_document.document_element(); }
    // The root's first GCMS child: the project header; null when the file has none.
    pugi::xml_node header() const;

  private:
    QByteArray m_utf8;
    pugi::xml_document m_document;
};

} // namespace bidreview::bidfile
