/*
 * Records replacements of byte ranges of the source text and builds the edited text only when
 * applied is called. The source text is never changed, so every position RawXml reports stays
 * valid however many edits are planned. remove, setAttribute and append all come down to replace.
 * applied sorts the edits inside the asked range and copies the source between them.
 */
#include "bidfile/TextEdits.h"

#include <algorithm>

namespace bidreview::bidfile {

void TextEdits::replace(qsizetype start, qsizetype end, QByteArray text)
{
    // The creation index is kept as the tie-breaker for edits at one position.
    m_edits.push_back({start, end, std::move(text), int(m_edits.size())});
}

void TextEdits::remove(const RawElement& element)
{
    qsizetype start = element.open;
    // When the element stands on a line of its own, the removal starts before its blanks and the
    // "\n" before them (the +1), and also before a "\r" for CRLF files. Example: "\r\n  <a/>" with
    // "<" at 4 gives 4-3 = 1, then 0, so the whole line goes.
    if (const auto indent = m_xml.indentation(element.open)) {
        start -= indent->size() + 1;
        if (start > 0 && m_xml.text()[start - 1] == '\r')
            --start;
    }
    replace(start, element.close, {});
}

void TextEdits::setAttribute(const RawElement& element, std::string_view lowerName, const QString& value)
{
    const QByteArray escaped = EscapeAttribute(value);
    // An existing attribute has only the text between its quotes replaced, so its quote style and
    // spacing stay as written.
    if (const auto found = m_xml.attribute(element, lowerName)) {
        replace(found->valueStart, found->valueEnd, escaped);
        return;
    }
    const QByteArray elementName = m_xml.name(element);
    // The new name is upper-cased when the element's name equals its upper-case form.
    const bool upper = elementName == elementName.toUpper();
    QByteArray name(lowerName.data(), qsizetype(lowerName.size()));
    if (upper)
        name = name.toUpper();
    // After the closing quote of the last attribute, or right after the name.
    qsizetype at = element.tagEnd - (element.selfClosing ? 2 : 1);
    // The walk starts at ">" or at the "/" of "/>" and stops right after the last quote. For `<A
    // x="1" />` it stops after `"1"`, giving `<A x="1" y="v" />`.
    while (at > element.nameEnd && m_xml.text()[at - 1] != '"' && m_xml.text()[at - 1] != '\'')
        --at;
    replace(at, at, ' ' + name + "=\"" + escaped + '"');
}

void TextEdits::append(const RawElement& parent, const QList<QByteArray>& elementTexts)
{
    if (elementTexts.isEmpty())
        return;
    const QList<RawElement> siblings = m_xml.children(parent);
    const auto parentIndent = m_xml.indentation(parent.open);
    const QByteArray outer = parentIndent.value_or(QByteArray());
    QByteArray lead;
    // After existing children, a new element goes on a new line indented like the last child, or
    // inline when that child shares its line. Without children it goes one two-space level deeper
    // than the parent.
    if (!siblings.isEmpty()) {
        if (const auto indent = m_xml.indentation(siblings.constLast().open))
            lead = m_xml.lineBreak() + *indent;
    } else if (parentIndent) {
        lead = m_xml.lineBreak() + outer + "  ";
    }
    QByteArray block;
    for (const QByteArray& text : elementTexts)
        block += lead + text;
    if (!siblings.isEmpty()) {
        const qsizetype at = siblings.constLast().close;
        replace(at, at, block);
        return;
    }
    // When the parent stands on its own line, the tail puts its end tag back on a line with the
    // parent's indentation. A second append to one parent would add a second tail.
    const QByteArray tail = parentIndent ? m_xml.lineBreak() + outer : QByteArray();
    if (parent.selfClosing) {
        // The two bytes replaced are "/>", so `<p/>` becomes `<p>…</p>` with the block inside.
        replace(parent.tagEnd - 2, parent.tagEnd, '>' + block + tail + "</" + m_xml.name(parent) + '>');
        return;
    }
    // The search runs backwards from the end of the end tag, so it finds this element's own "</".
    const qsizetype endTag = m_xml.text().lastIndexOf("</", parent.close);
    replace(endTag, endTag, block + tail);
}

QByteArray TextEdits::applied(qsizetype from, qsizetype to) const
{
    // Only edits lying wholly inside [from, to) count, so copying an element leaves out edits that
    // cross its bounds.
    std::vector<const Edit*> inside;
    for (const Edit& edit : m_edits)
        if (edit.start >= from && edit.end <= to)
            inside.push_back(&edit);
    std::sort(inside.begin(), inside.end(), [](const Edit* a, const Edit* b) {
        if (a->start != b->start)
            return a->start < b->start;
        if ((a->end == a->start) != (b->end == b->start))
            return a->end == a->start; // an insertion before a removal that starts there
        return a->order < b->order;
    });
    const QByteArray& text = m_xml.text();
    QByteArray result;
    result.reserve(to - from);
    qsizetype at = from;
    for (const Edit* edit : inside) {
        // An edit starting before `at` lies in a range already replaced. For example an attribute
        // set inside a removed element is dropped.
        if (edit->start < at)
            continue; // inside a part already replaced
        result.append(text.constData() + at, edit->start - at);
        result.append(edit->text);
        at = edit->end;
    }
    result.append(text.constData() + at, to - at);
    return result;
}

} // namespace bidreview::bidfile
