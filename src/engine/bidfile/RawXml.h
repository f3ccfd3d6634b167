#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>
#include <string_view>

namespace bidreview::bidfile {

// Where an element lies in the text: "<" of its start tag, the end of its name, the end of its start
// tag and the end of its end tag (both past the ">"); for an empty-element tag the last two are equal.
struct RawElement
{
    qsizetype open = -1;
    qsizetype nameEnd = -1;
    qsizetype tagEnd = -1;
    qsizetype close = -1;
    bool selfClosing = false;

    explicit operator bool() const { return open >= 0; }
};

// Where an attribute's value lies, between its quotes.
struct RawAttribute
{
    qsizetype nameStart = -1;
    qsizetype valueStart = -1;
    qsizetype valueEnd = -1;
};

// A bid file's text as written, for the tools that rewrite bid files: they change a few attributes and
// move whole elements, and everything else must stay byte for byte as the pricing tool wrote it, which a
// parse-and-save round trip would not keep (quotes, entities, empty tags, blanks). Elements are found by
// scanning the text; the text must have been checked to be well-formed (ReadRawBidFile does that).
class RawXml final
{
  public:
    explicit RawXml(QByteArray utf8) : m_text(std::move(utf8)) {}

    const QByteArray& text() const { return m_text; }
    RawElement root() const;
    QList<RawElement> children(const RawElement& parent) const;
    QList<RawElement> children(const RawElement& parent, std::string_view lowerName) const;
    RawElement firstChild(const RawElement& parent, std::string_view lowerName) const;
    // The first element of that name below `parent` at any depth, in document order.
    RawElement firstDescendant(const RawElement& parent, std::string_view lowerName) const;

    QByteArray name(const RawElement& element) const;
    bool isNamed(const RawElement& element, std::string_view lowerName) const;
    std::optional<RawAttribute> attribute(const RawElement& element, std::string_view lowerName) const;
    bool hasAttribute(const RawElement& element, std::string_view lowerName) const;
    // The attribute's value with its references resolved; "" when absent.
    QString value(const RawElement& element, std::string_view lowerName) const;
    QByteArray raw(const RawElement& element) const
    {
        return m_text.mid(element.open, element.close - element.open);
    }
    // The blanks that open the element's line, when nothing else stands before it on that line.
    std::optional<QByteArray> indentation(qsizetype position) const;
    // The line break the file uses.
    QByteArray lineBreak() const;

  private:
    RawElement scan(qsizetype open) const;
    qsizetype skipMarkup(qsizetype lt) const;
    QList<std::pair<QByteArray, RawAttribute>> attributes(const RawElement& element) const;

    QByteArray m_text;
};

// The text of an attribute value with the five entities and character references resolved.
QString UnescapeXml(QByteArrayView raw);
// The value as the text of an attribute in double quotes.
QByteArray EscapeAttribute(const QString& value);

} // namespace bidreview::bidfile
