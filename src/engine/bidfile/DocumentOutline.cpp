/*
 * Scans the UTF-8 text of a bid file once, without building a tree, and records the large elements
 * of the levels the import walks child by child, so that each can be parsed in batches of
 * children. OutlineScanner keeps a stack of open elements and gives each start tag a Level derived
 * from its parent's. On an end tag, an element of a known level whose content exceeds batchBytes
 * becomes a LargeElement with its batches and its own large children. rootText and batchText then
 * cut the text so that a large element's content appears only in its own batches.
 */
#include "bidfile/DocumentOutline.h"

#include "bidfile/XmlNames.h"

#include <cstring>
#include <string_view>

namespace bidreview::bidfile {

namespace {

// The levels of a bid file that the import walks child by child, and so may take in batches.
enum class Level {
    None,
    Root,
    Single,
    Unit,
    Divisions,
    Division,
    Groups,
    Group,
    GroupItems,
    Prices,
    PriceGroup
};

// Levels lead only along dxgc, then dwgc, then fbfx, csxm or ysjg; any child of fbfx, csxm or ysjg
// is taken whatever its name, and below an element of no level nothing is batched.
Level ChildLevel(Level parent, std::string_view name)
{
    switch (parent) {
    case Level::Root:
        return SameName(name, "dxgc") ? Level::Single : Level::None;
    case Level::Single:
        return SameName(name, "dwgc") ? Level::Unit : Level::None;
    case Level::Unit:
        if (SameName(name, "fbfx"))
            return Level::Divisions;
        if (SameName(name, "csxm"))
            return Level::Groups;
        return SameName(name, "ysjg") ? Level::Prices : Level::None;
    case Level::Divisions:
        return Level::Division;
    case Level::Groups:
        return Level::Group;
    case Level::Group:
        return SameName(name, "decs") ? Level::GroupItems : Level::None;
    case Level::Prices:
        return Level::PriceGroup;
    default:
        return Level::None;
    }
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

// One pass over the text that follows tags, comments, processing instructions and character data
// sections, and records the large elements of the levels that may be taken in batches.
class OutlineScanner final
{
  public:
    OutlineScanner(const QByteArray& utf8, qsizetype batchBytes, DocumentOutline& outline)
        : m_data(utf8.constData()), m_size(utf8.size()), m_batchBytes(batchBytes), m_outline(outline)
    {
    }

    // Text between markup is passed over by looking for the next '<'. Success needs every element
    // closed and exactly one top-level element.
    bool run()
    {
        qsizetype pos = find("<", 0);
        while (pos >= 0) {
            pos = markup(pos);
            if (pos < 0)
                return false;
            pos = find("<", pos);
        }
        return m_open.empty() && m_topElements == 1;
    }

  private:
    struct OpenElement
    {
        std::string_view name;
        Level level = Level::None;
        qsizetype begin = 0;
        qsizetype contentBegin = 0;
        // How the children fall into batches, kept only for the levels that may be large.
        int childCount = 0;
        std::vector<ElementBatch> batches;
        // current is the open batch, lastChildEnd the offset just past the latest child, and
        // elided the content bytes, within the current batch, of large children that their own
        // batches carry; childCount numbers every child seen so far.
        ElementBatch current;
        bool currentHasChild = false;
        qsizetype lastChildEnd = 0;
        qsizetype elided = 0;
        // Pairs of (child ordinal, index in m_outline.m_elements), in ascending ordinal.
        std::vector<std::pair<int, int>> largeChildren;
    };

    qsizetype find(std::string_view what, qsizetype from) const
    {
        if (from >= m_size)
            return -1;
        const std::string_view text(m_data + from, std::size_t(m_size - from));
        const std::size_t at = text.find(what);
        return at == std::string_view::npos ? -1 : from + qsizetype(at);
    }

    bool startsWith(qsizetype pos, std::string_view what) const
    {
        return m_size - pos >= qsizetype(what.size()) &&
               std::memcmp(m_data + pos, what.data(), what.size()) == 0;
    }

    // Past the markup that starts at `pos`, or -1 where the scan gives up.
    qsizetype markup(qsizetype pos)
    {
        // The comment and CDATA forms are tested before the plain "<!", and "</" before a start
        // tag, since the shorter prefixes would take them.
        if (startsWith(pos, "<!--"))
            return skipPast(pos + 4, "-->");
        // Character data outside any element ends the scan.
        if (startsWith(pos, "<![CDATA["))
            return m_open.empty() ? -1 : skipPast(pos + 9, "]]>");
        if (startsWith(pos, "<?"))
            return skipPast(pos + 2, "?>");
        if (startsWith(pos, "<!"))
            return documentType(pos);
        if (startsWith(pos, "</"))
            return endTag(pos);
        return startTag(pos);
    }

    qsizetype skipPast(qsizetype from, std::string_view end) const
    {
        const qsizetype at = find(end, from);
        return at < 0 ? -1 : at + qsizetype(end.size());
    }

    // A document type declaration; one with an internal subset is left to the parser.
    qsizetype documentType(qsizetype pos) const
    {
        // Also gives up on a declaration met inside an element or left without '>'.
        const qsizetype close = find(">", pos);
        const qsizetype subset = find("[", pos);
        if (!m_open.empty() || close < 0 || (subset >= 0 && subset < close))
            return -1;
        return close + 1;
    }

    qsizetype nameEnd(qsizetype from) const
    {
        qsizetype end = from;
        while (end < m_size && !IsSpace(m_data[end]) && m_data[end] != '/' && m_data[end] != '>')
            ++end;
        return end;
    }

    qsizetype endTag(qsizetype pos)
    {
        const qsizetype end = nameEnd(pos + 2);
        const std::string_view name(m_data + pos + 2, std::size_t(end - pos - 2));
        qsizetype close = end;
        while (close < m_size && IsSpace(m_data[close]))
            ++close;
        // The name must equal the innermost open element's name exactly, and only blanks may stand
        // before '>'. pos, the offset of "</", is where the content ends.
        if (close >= m_size || m_data[close] != '>' || m_open.empty() || m_open.back().name != name)
            return -1;
        closeElement(pos, close + 1);
        return close + 1;
    }

    qsizetype startTag(qsizetype pos)
    {
        const qsizetype end = nameEnd(pos + 1);
        if (end == pos + 1)
            return -1;
        qsizetype close = end;
        char quote = 0;
        // A '>' inside a quoted attribute value does not close the tag; a bare '<' before the
        // closing '>' ends the scan.
        for (; close < m_size; ++close) {
            const char c = m_data[close];
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            } else if (c == '<') {
                return -1;
            }
        }
        if (close >= m_size)
            return -1;
        // A second top-level element ends the scan.
        if (m_open.empty() && ++m_topElements > 1)
            return -1;
        const std::string_view name(m_data + pos + 1, std::size_t(end - pos - 1));
        // The outermost element is the root whatever its name.
        const Level level = m_open.empty() ? Level::Root : ChildLevel(m_open.back().level, name);
        // A self-closing element opens nothing; it only counts as a child, with no content to
        // elide.
        if (m_data[close - 1] == '/') {
            if (!m_open.empty() && m_open.back().level != Level::None)
                addChild(m_open.back(), close + 1, 0, -1);
            return close + 1;
        }
        OpenElement element;
        element.name = name;
        element.level = level;
        element.begin = pos;
        element.contentBegin = close + 1;
        // The first batch begins just after the start tag, so any text before the first child
        // belongs to it.
        element.current.begin = close + 1;
        element.lastChildEnd = close + 1;
        m_open.push_back(std::move(element));
        return close + 1;
    }

    void closeElement(qsizetype contentEnd, qsizetype end)
    {
        // Children close before their parent, so a large child always has a smaller index in
        // m_elements than its parent.
        OpenElement element = std::move(m_open.back());
        m_open.pop_back();
        int large = -1;
        qsizetype elided = 0;
        // With batchBytes 1000, a known-level element holding 5000 bytes of content is recorded,
        // its open batch closed at contentEnd; one holding 800 bytes is not.
        if (element.level != Level::None && contentEnd - element.contentBegin > m_batchBytes) {
            LargeElement record;
            record.begin = element.begin;
            record.contentBegin = element.contentBegin;
            record.contentEnd = contentEnd;
            record.end = end;
            record.childCount = element.childCount;
            record.batches = std::move(element.batches);
            record.batches.push_back({element.current.begin, contentEnd, element.current.firstChild});
            record.largeChildren = std::move(element.largeChildren);
            large = int(m_outline.m_elements.size());
            m_outline.m_elements.push_back(std::move(record));
            // The parent then counts this child by its tags alone, since its content is read
            // through its own batches.
            elided = contentEnd - element.contentBegin;
        }
        if (m_open.empty())
            m_outline.m_root = large;
        else if (m_open.back().level != Level::None)
            addChild(m_open.back(), end, elided, large);
    }

    // Counts a child of a batched level and starts a new batch before it when the current one would
    // grow past the batch size (a single child larger than that makes a batch of its own).
    void addChild(OpenElement& parent, qsizetype childEnd, qsizetype elided, int large)
    {
        // Worked case, no elision: batchBytes 100, a batch from offset 10, the last child ending
        // at 90 and a new child ending at 150 give 140, so [10, 90) is closed and the next batch
        // begins at 90 with this child as its first.
        const qsizetype size = childEnd - parent.current.begin - parent.elided - elided;
        // A batch with no child yet keeps its first child however large that child is.
        if (parent.currentHasChild && size > m_batchBytes) {
            parent.batches.push_back({parent.current.begin, parent.lastChildEnd, parent.current.firstChild});
            parent.current = {parent.lastChildEnd, 0, parent.childCount};
            parent.elided = 0;
        }
        if (large >= 0)
            parent.largeChildren.emplace_back(parent.childCount, large);
        parent.elided += elided;
        parent.currentHasChild = true;
        parent.lastChildEnd = childEnd;
        ++parent.childCount;
    }

    const char* m_data;
    const qsizetype m_size;
    const qsizetype m_batchBytes;
    DocumentOutline& m_outline;
    std::vector<OpenElement> m_open;
    int m_topElements = 0;
};

std::optional<DocumentOutline> DocumentOutline::Scan(const QByteArray& utf8, qsizetype batchBytes)
{
    // The parser takes a NUL byte for the end of the text: in a batch that would silently drop the rest
    // of the batch, so such a text is left to the whole parse, which then finds its elements unclosed.
    if (std::memchr(utf8.constData(), 0, std::size_t(utf8.size())))
        return std::nullopt;
    DocumentOutline outline;
    OutlineScanner scanner(utf8, batchBytes, outline);
    if (!scanner.run())
        return std::nullopt;
    return outline;
}

// With a large root, its start tag is followed at once by its end tag; a root that is not large is
// returned in full, as it has no batches.
QByteArray DocumentOutline::rootText(const QByteArray& utf8) const
{
    if (m_root < 0)
        return utf8;
    const LargeElement& root = m_elements[std::size_t(m_root)];
    return utf8.left(root.contentBegin) + utf8.mid(root.contentEnd);
}

namespace {

// One past the last child ordinal of the batch: the next batch's first child, or the child count
// for the last batch.
int BatchEnd(const LargeElement& element, int batch)
{
    return std::size_t(batch + 1) < element.batches.size()
               ? element.batches[std::size_t(batch + 1)].firstChild
               : element.childCount;
}

} // namespace

QByteArray DocumentOutline::batchText(const QByteArray& utf8, int element, int batch) const
{
    const LargeElement& parent = m_elements[std::size_t(element)];
    const ElementBatch& range = parent.batches[std::size_t(batch)];
    const int last = BatchEnd(parent, batch);
    QByteArray text;
    qsizetype pos = range.begin;
    // Each large child in the batch keeps its tags but loses its content; largeChildren is in
    // ascending ordinal, so pos only moves forward.
    for (const auto& [ordinal, index] : parent.largeChildren) {
        if (ordinal < range.firstChild || ordinal >= last)
            continue;
        const LargeElement& child = m_elements[std::size_t(index)];
        text.append(utf8.constData() + pos, child.contentBegin - pos);
        pos = child.contentEnd;
    }
    text.append(utf8.constData() + pos, range.end - pos);
    return text;
}

std::vector<int> DocumentOutline::largeElementsOfBatch(int element, int batch) const
{
    const LargeElement& parent = m_elements[std::size_t(element)];
    const int first = parent.batches[std::size_t(batch)].firstChild;
    // One entry per child of the batch, -1 for a child read here in full: children 4 to 7 with a
    // large child at ordinal 5 and index 2 give {-1, 2, -1, -1}.
    std::vector<int> large(std::size_t(BatchEnd(parent, batch) - first), -1);
    for (const auto& [ordinal, index] : parent.largeChildren)
        if (ordinal >= first && std::size_t(ordinal - first) < large.size())
            large[std::size_t(ordinal - first)] = index;
    return large;
}

} // namespace bidreview::bidfile
