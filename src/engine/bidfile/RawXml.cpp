/*
 * Reads XML by byte offsets, without building a tree. Each RawElement records where its start tag
 * opens, where its name and start tag end, and where the element closes, and every query rescans
 * the text from those offsets. scan finds an element's extent by scanning child elements
 * recursively and skipping comments, CDATA, processing instructions and document type
 * declarations; children, firstChild and firstDescendant are built on it. attributes reads the
 * start tag between name end and tag end; offsets point into the raw text, so values are still
 * escaped until value unescapes them.
 */
#include "bidfile/RawXml.h"

#include "bidfile/XmlNames.h"

#include <cstring>

namespace bidreview::bidfile {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool EndsName(char c)
{
    return IsBlank(c) || c == '/' || c == '>' || c == '=';
}

qsizetype After(const QByteArray& text, qsizetype from, const char* marker)
{
    const qsizetype at = text.indexOf(marker, from);
    // The offset just past the first marker at or after from; an unterminated construct runs to
    // the end of the text.
    return at < 0 ? text.size() : at + qsizetype(std::strlen(marker));
}

} // namespace

qsizetype RawXml::skipMarkup(qsizetype lt) const
{
    const QByteArrayView rest = QByteArrayView(m_text).sliced(lt);
    if (rest.startsWith("<!--"))
        return After(m_text, lt + 4, "-->");
    if (rest.startsWith("<![CDATA["))
        return After(m_text, lt + 9, "]]>");
    if (rest.startsWith("<?"))
        return After(m_text, lt + 2, "?>");
    // A document type declaration, with an internal subset in brackets.
    qsizetype i = lt + 2;
    int depth = 0;
    for (; i < m_text.size(); ++i) {
        const char c = m_text[i];
        if (c == '[')
            ++depth;
        else if (c == ']')
            --depth;
        else if (c == '>' && depth <= 0)
            return i + 1;
    }
    return i;
}

RawElement RawXml::scan(qsizetype open) const
{
    RawElement element;
    element.open = open;
    qsizetype i = open + 1;
    // The name ends at a blank, '/', '>' or '='.
    while (i < m_text.size() && !EndsName(m_text[i]))
        ++i;
    element.nameEnd = i;
    for (; i < m_text.size(); ++i) {
        const char c = m_text[i];
        // A quoted attribute value is skipped whole, so a '>' inside it does not end the tag; an
        // unclosed quote runs to the end of the text.
        if (c == '"' || c == '\'') {
            i = m_text.indexOf(c, i + 1);
            if (i < 0)
                i = m_text.size();
        } else if (c == '>') {
            // A '/' just before '>' marks an empty-element tag, whose close is its tag end.
            element.selfClosing = m_text[i - 1] == '/';
            break;
        }
    }
    element.tagEnd = i + 1;
    if (element.selfClosing) {
        element.close = element.tagEnd;
        return element;
    }
    qsizetype at = element.tagEnd;
    while (true) {
        // Text between children is skipped by jumping to the next '<'; a "</" ends this element at
        // the following '>' whatever name it carries, and a child element is skipped by its own
        // recursive scan. Example: in "<a><b/>x</a>", scan(0) has tagEnd 3, skips b (close 7) and
        // the text, meets "</a>" at 8 and closes at 12.
        const qsizetype lt = m_text.indexOf('<', at);
        // No further '<', or one at the very end, leaves the element open to the end of the text.
        if (lt < 0 || lt + 1 >= m_text.size()) {
            element.close = m_text.size();
            return element;
        }
        const char next = m_text[lt + 1];
        if (next == '/') {
            element.close = After(m_text, lt, ">");
            return element;
        }
        at = (next == '!' || next == '?') ? skipMarkup(lt) : scan(lt).close;
    }
}

RawElement RawXml::root() const
{
    // Skips a UTF-8 byte order mark and any prolog markup; a text with no element gives a null
    // element.
    qsizetype at = m_text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (true) {
        const qsizetype lt = m_text.indexOf('<', at);
        if (lt < 0 || lt + 1 >= m_text.size())
            return {};
        const char next = m_text[lt + 1];
        if (next != '!' && next != '?')
            return scan(lt);
        at = skipMarkup(lt);
    }
}

QList<RawElement> RawXml::children(const RawElement& parent) const
{
    QList<RawElement> found;
    // A null parent or an empty-element tag has no children.
    if (!parent || parent.selfClosing)
        return found;
    qsizetype at = parent.tagEnd;
    while (at < parent.close) {
        const qsizetype lt = m_text.indexOf('<', at);
        if (lt < 0 || lt >= parent.close || lt + 1 >= m_text.size())
            break;
        const char next = m_text[lt + 1];
        // A "</" here is the parent's own end tag, so the list ends.
        if (next == '/')
            break;
        if (next == '!' || next == '?') {
            at = skipMarkup(lt);
            continue;
        }
        found.append(scan(lt));
        // Scanning goes on after the child's close, so its own descendants are not listed.
        at = found.constLast().close;
    }
    return found;
}

QList<RawElement> RawXml::children(const RawElement& parent, std::string_view lowerName) const
{
    QList<RawElement> found;
    for (const RawElement& child : children(parent))
        if (isNamed(child, lowerName))
            found.append(child);
    return found;
}

RawElement RawXml::firstChild(const RawElement& parent, std::string_view lowerName) const
{
    for (const RawElement& child : children(parent))
        if (isNamed(child, lowerName))
            return child;
    return {};
}

// Depth-first: each child comes before its descendants, and an earlier child's whole subtree
// before later siblings; the first match at any depth wins.
RawElement RawXml::firstDescendant(const RawElement& parent, std::string_view lowerName) const
{
    for (const RawElement& child : children(parent)) {
        if (isNamed(child, lowerName))
            return child;
        if (const RawElement inner = firstDescendant(child, lowerName))
            return inner;
    }
    return {};
}

QByteArray RawXml::name(const RawElement& element) const
{
    return m_text.mid(element.open + 1, element.nameEnd - element.open - 1);
}

bool RawXml::isNamed(const RawElement& element, std::string_view lowerName) const
{
    // Compares the whole name text between '<' and nameEnd through SameName, so any prefix is part
    // of the compared name.
    const qsizetype length = element.nameEnd - element.open - 1;
    return SameName(std::string_view(m_text.constData() + element.open + 1, std::size_t(length)), lowerName);
}

QList<std::pair<QByteArray, RawAttribute>> RawXml::attributes(const RawElement& element) const
{
    QList<std::pair<QByteArray, RawAttribute>> found;
    qsizetype i = element.nameEnd;
    const qsizetype end = element.tagEnd - 1;
    // Walks the start tag up to its final '>', skipping blanks and the '/' of an empty-element
    // tag; everything from a name to its opening quote, '=' and blanks included, is passed over. A
    // name without a quoted value, or a value whose quote is not closed inside the tag, ends the
    // list there.
    while (i < end) {
        while (i < end && (IsBlank(m_text[i]) || m_text[i] == '/'))
            ++i;
        if (i >= end)
            break;
        RawAttribute attribute;
        attribute.nameStart = i;
        while (i < end && !EndsName(m_text[i]))
            ++i;
        const QByteArray name = m_text.mid(attribute.nameStart, i - attribute.nameStart);
        while (i < end && m_text[i] != '"' && m_text[i] != '\'')
            ++i;
        if (i >= end)
            break;
        const char quote = m_text[i];
        attribute.valueStart = i + 1;
        // The value's offsets lie between its quotes, with entities still escaped.
        attribute.valueEnd = m_text.indexOf(quote, attribute.valueStart);
        if (attribute.valueEnd < 0 || attribute.valueEnd > end)
            break;
        found.append({name, attribute});
        i = attribute.valueEnd + 1;
    }
    return found;
}

std::optional<RawAttribute> RawXml::attribute(const RawElement& element, std::string_view lowerName) const
{
    // When a name is repeated, the first one counts.
    for (const auto& [name, attribute] : attributes(element))
        if (SameName(std::string_view(name.constData(), std::size_t(name.size())), lowerName))
            return attribute;
    return std::nullopt;
}

bool RawXml::hasAttribute(const RawElement& element, std::string_view lowerName) const
{
    return attribute(element, lowerName).has_value();
}

QString RawXml::value(const RawElement& element, std::string_view lowerName) const
{
    const auto found = attribute(element, lowerName);
    // A missing attribute gives a null string.
    if (!found)
        return {};
    return UnescapeXml(QByteArrayView(m_text).sliced(found->valueStart, found->valueEnd - found->valueStart));
}

std::optional<QByteArray> RawXml::indentation(qsizetype position) const
{
    // The blanks before position count as indentation only when they begin a line: in "\n    <a"
    // with position at '<' the result is four spaces, while other text before them on the line, or
    // a position on the first line, gives no value.
    qsizetype start = position;
    while (start > 0 && (m_text[start - 1] == ' ' || m_text[start - 1] == '\t'))
        --start;
    if (start == 0 || m_text[start - 1] != '\n')
        return std::nullopt;
    return m_text.mid(start, position - start);
}

QByteArray RawXml::lineBreak() const
{
    // A single CRLF anywhere makes the whole text count as using CRLF.
    return m_text.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
}

QString UnescapeXml(QByteArrayView raw)
{
    // Without '&' the bytes only need converting from UTF-8.
    if (!raw.contains('&'))
        return QString::fromUtf8(raw);
    QString text;
    qsizetype i = 0;
    while (i < raw.size()) {
        const qsizetype amp = raw.indexOf('&', i);
        const qsizetype semi = amp < 0 ? -1 : raw.indexOf(';', amp);
        // An '&' with no ';' after it ends decoding, and the rest is kept as written.
        if (amp < 0 || semi < 0) {
            text += QString::fromUtf8(raw.sliced(i));
            break;
        }
        text += QString::fromUtf8(raw.sliced(i, amp - i));
        const QByteArrayView entity = raw.sliced(amp + 1, semi - amp - 1);
        static const std::pair<const char*, char16_t> named[] = {
            {"lt", u'<'}, {"gt", u'>'}, {"amp", u'&'}, {"quot", u'"'}, {"apos", u'\''}};
        bool done = false;
        for (const auto& [word, character] : named)
            if (entity == word) {
                text += QChar(character);
                done = true;
            }
        // Numeric references accept decimal or "#x" hexadecimal code points from 1 to 0x10FFFF
        // outside the surrogate range.
        if (!done && entity.startsWith('#')) {
            bool ok = false;
            const uint code =
                entity.startsWith("#x") ? entity.sliced(2).toUInt(&ok, 16) : entity.sliced(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t character = code;
                text += QString::fromUcs4(&character, 1);
                done = true;
            }
        }
        // An unknown or invalid reference such as "&foo;" is kept verbatim, with its '&' and ';'.
        if (!done)
            text += QString::fromUtf8(raw.sliced(amp, semi - amp + 1));
        i = semi + 1;
    }
    return text;
}

// Replaces the five characters XML reserves with their named entities, so the value can stand
// between either kind of quote, and returns the text as UTF-8.
QByteArray EscapeAttribute(const QString& value)
{
    QString text;
    text.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'&':
            text += QStringLiteral("&amp;");
            break;
        case u'<':
            text += QStringLiteral("&lt;");
            break;
        case u'>':
            text += QStringLiteral("&gt;");
            break;
        case u'"':
            text += QStringLiteral("&quot;");
            break;
        case u'\'':
            text += QStringLiteral("&apos;");
            break;
        default:
            text += c;
        }
    }
    return text.toUtf8();
}

} // namespace bidreview::bidfile
