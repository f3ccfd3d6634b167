#include "bidfile/CharacterReferences.h"

#include "bidfile/BidFileError.h"

#include <QString>
#include <algorithm>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

namespace bidreview::bidfile {

namespace {

constexpr char32_t kBeyondUnicode = 0x110000;

int DigitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    const char lower = char(c | 0x20);
    return hex && lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The number of the reference "&#...;" or "&#x...;" that starts at `at`, read as pugixml reads it but
// held at kBeyondUnicode instead of wrapping round; nothing when pugixml keeps the text as written.
std::optional<char32_t> ReferenceAt(std::string_view text, std::size_t at)
{
    std::size_t i = at + 2;
    const bool hex = i < text.size() && text[i] == 'x';
    if (hex)
        ++i;
    const std::size_t digits = i;
    char32_t value = 0;
    for (; i < text.size() && text[i] != ';'; ++i) {
        const int digit = DigitValue(text[i], hex);
        if (digit < 0)
            return std::nullopt;
        value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(digit), kBeyondUnicode);
    }
    if (i == text.size() || i == digits)
        return std::nullopt;
    return value;
}

bool NamesNoCharacter(char32_t value)
{
    return value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value >= kBeyondUnicode;
}

// Offset of the first reference to no character in `text`, wherever it stands; npos when there is none.
std::size_t FirstBadReference(std::string_view text)
{
    for (std::size_t at = text.find("&#"); at != std::string_view::npos; at = text.find("&#", at + 2)) {
        const std::optional<char32_t> value = ReferenceAt(text, at);
        if (value && NamesNoCharacter(*value))
            return at;
    }
    return std::string_view::npos;
}

// Finds the first bad reference among the values pugixml resolves references in. Parsed without any
// conversion, a copy keeps every value where it stood, so a value's pointer gives its offset.
class ValueScan final : public pugi::xml_tree_walker
{
  public:
    explicit ValueScan(const char* base) : m_base(base) {}

    bool for_each(pugi::xml_node& node) override
    {
        if (node.type() == pugi::node_pcdata)
            consider(node.value());
        for (const pugi::xml_attribute attribute : node.attributes())
            consider(attribute.value());
        return true;
    }

    std::size_t first() const { return m_first; }

  private:
    void consider(const char* value)
    {
        const std::size_t at = FirstBadReference(value);
        if (at != std::string_view::npos)
            m_first = std::min(m_first, std::size_t(value - m_base) + at);
    }

    const char* m_base;
    std::size_t m_first = std::string_view::npos;
};

std::size_t FirstBadReferenceInValues(const QByteArray& utf8)
{
    QByteArray copy(utf8.constData(), utf8.size());
    pugi::xml_document document;
    if (!document.load_buffer_inplace(copy.data(), std::size_t(copy.size()), pugi::parse_minimal,
                                      pugi::encoding_utf8))
        return std::string_view::npos; // the real parse says what is wrong
    ValueScan scan(copy.constData());
    document.traverse(scan);
    return scan.first();
}

} // namespace

void RefuseReferencesToNoCharacter(const QByteArray& utf8)
{
    const std::string_view text(utf8.constData(), std::size_t(utf8.size()));
    // A plain search finds none in nearly every file; only a find is worth the exact search, which
    // parses a copy.
    if (FirstBadReference(text) == std::string_view::npos)
        return;
    const std::size_t at = FirstBadReferenceInValues(utf8);
    if (at == std::string_view::npos)
        return;
    const std::string_view reference =
        text.substr(at, std::min(text.find(';', at) + 1 - at, std::size_t(24)));
    throw BidFileError(QStringLiteral("XML 格式错误(第 %1 行, 位置 %2): 字符引用 %3 不代表任何字符")
                           .arg(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n') + 1)
                           .arg(at)
                           .arg(QString::fromLatin1(reference.data(), qsizetype(reference.size()))));
}

} // namespace bidreview::bidfile
