#pragma once

#include "bidfile/RawXml.h"

#include <QByteArray>
#include <QString>
#include <string_view>
#include <vector>

namespace bidreview::bidfile {

// Changes to a RawXml text, collected and then applied in one pass, so that every position found in the
// text stays valid while the changes are planned. The changes must not overlap, except that several
// insertions at one place keep the order they were made in.
class TextEdits final
{
  public:
    explicit TextEdits(const RawXml& xml) : m_xml(xml) {}

    // The element with the blanks and line break before it, when it stands on lines of its own.
    void remove(const RawElement& element);
    // Replaces the attribute's value, or adds the attribute after the last one (spelt in the case of
    // the element's name) when the element has none of that name.
    void setAttribute(const RawElement& element, std::string_view lowerName, const QString& value);
    // Appends the texts of elements as the parent's last children, each on a line of its own indented
    // like its siblings when the file is written in lines. Once per parent.
    void append(const RawElement& parent, const QList<QByteArray>& elementTexts);

    // The text with the changes applied.
    QByteArray applied() const { return applied(0, m_xml.text().size()); }
    // The text of [from, to) with the changes inside it applied: an element's copy with its edits.
    QByteArray applied(qsizetype from, qsizetype to) const;
    QByteArray applied(const RawElement& element) const { return applied(element.open, element.close); }

  private:
    struct Edit
    {
        qsizetype start;
        qsizetype end;
        QByteArray text;
        int order;
    };
    void replace(qsizetype start, qsizetype end, QByteArray text);

    const RawXml& m_xml;
    std::vector<Edit> m_edits;
};

} // namespace bidreview::bidfile
