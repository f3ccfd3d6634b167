#include "bidfile/BidDocument.h"

#include "bidfile/BidFileBytes.h"
#include "bidfile/BidFileError.h"
#include "bidfile/BidFileText.h"
#include "bidfile/CharacterReferences.h"
#include "bidfile/XmlNames.h"

namespace bidreview::bidfile {

void BidDocument::load(const QString& path)
{
    loadBytes(ReadBidFileBytes(path));
}

void BidDocument::loadBytes(QByteArray bytes)
{
    m_document.reset();
    m_utf8 = BidFileUtf8(std::move(bytes));
    RefuseReferencesToNoCharacter(m_utf8);
    // Raw line breaks and tabs inside attribute values are kept as written (no attribute normalisation),
    // because feature texts and work contents carry them.
    constexpr unsigned options = pugi::parse_default & ~pugi::parse_wconv_attribute;
    const pugi::xml_parse_result result =
        m_document.load_buffer_inplace(m_utf8.data(), size_t(m_utf8.size()), options, pugi::encoding_utf8);
    if (!result) {
        m_document.reset();
        throw BidFileError(QStringLiteral("XML 格式错误(位置 %1): %2")
                               .arg(result.offset)
                               .arg(QString::fromUtf8(result.description())));
    }
    if (!root())
        throw BidFileError(QStringLiteral("XML 文件没有根元素"));
}

pugi::xml_node BidDocument::header() const
{
    return FirstChild(root(), "gcms");
}

} // namespace bidreview::bidfile
