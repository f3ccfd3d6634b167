#include "core/XlsxSharedStrings.h"

#include "core/XlsxXml.h"

#include <cstring>
#include <string_view>

namespace bidreview::core {

namespace {

bool EndsName(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// One <si> item's bytes, or the markup between items, as the scan meets them.
class ItemScanner
{
  public:
    explicit ItemScanner(std::string_view xml) : m_xml(xml) {}

    // The next <si> item's whole element (with any prefix); empty view at the end.
    std::string_view next();

  private:
    std::size_t tagEnd(std::size_t from) const;

    std::string_view m_xml;
    std::size_t m_at = 0;
};

// The '>' closing the tag that starts at `from`, passing over quoted attribute values.
std::size_t ItemScanner::tagEnd(std::size_t from) const
{
    char quote = 0;
    for (std::size_t i = from; i < m_xml.size(); ++i) {
        const char c = m_xml[i];
        if (quote)
            quote = c == quote ? 0 : quote;
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            return i;
    }
    return std::string_view::npos;
}

std::string_view ItemScanner::next()
{
    while ((m_at = m_xml.find('<', m_at)) != std::string_view::npos) {
        const std::size_t start = m_at;
        std::size_t end = start + 1;
        while (end < m_xml.size() && !EndsName(m_xml[end]))
            ++end;
        const std::string_view name = m_xml.substr(start + 1, end - start - 1);
        const std::size_t close = tagEnd(end);
        if (close == std::string_view::npos)
            break;
        m_at = close + 1;
        const std::size_t colon = name.find(':');
        if ((colon == std::string_view::npos ? name : name.substr(colon + 1)) != "si")
            continue;
        if (m_xml[close - 1] == '/')
            return m_xml.substr(start, m_at - start);
        // An item holds no element of its own name, so its end is the first closing tag of that name.
        const std::string closing = "</" + std::string(name);
        const std::size_t after = m_xml.find(closing, m_at);
        const std::size_t closeEnd = after == std::string_view::npos ? after : m_xml.find('>', after);
        if (closeEnd == std::string_view::npos)
            break;
        m_at = closeEnd + 1;
        return m_xml.substr(start, m_at - start);
    }
    m_at = m_xml.size();
    return {};
}

} // namespace

QHash<int, QString> UsedSharedStrings(const QByteArray& part, const std::vector<int>& used,
                                      const QString& path)
{
    QHash<int, QString> strings;
    ItemScanner scanner(std::string_view(part.constData(), std::size_t(part.size())));
    pugi::xml_document item;
    int index = -1; // of the item in `bytes`
    std::string_view bytes;
    for (const int wanted : used) {
        for (; index < wanted; ++index)
            if ((bytes = scanner.next()).empty())
                return strings;
        if (!item.load_buffer(bytes.data(), bytes.size()))
            FailXlsx(path, QStringLiteral("共享字符串不是有效的XML"));
        strings.insert(wanted, StringItem(item.document_element()));
    }
    return strings;
}

} // namespace bidreview::core
