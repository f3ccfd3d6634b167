#include "bidfile/BidDocument.h"

#include "bidfile/BidFileBytes.h"
#include "bidfile/BidFileError.h"
#include "bidfile/BidFileText.h"
#include "bidfile/CharacterReferences.h"
#include "bidfile/DocumentPart.h"
#include "bidfile/XmlNames.h"

namespace bidreview::bidfile {

namespace {

BidFileError ParseError(const pugi::xml_parse_result& result)
{
    return BidFileError(QStringLiteral("XML 格式错误(位置 %1): %2")
                            .arg(result.offset)
                            .arg(QString::fromUtf8(result.description())));
}

} // namespace

BidDocument::BidDocument(qsizetype batchBytes) : m_batchBytes(batchBytes) {}

BidDocument::~BidDocument() = default;

void BidDocument::load(const QString& path)
{
    loadBytes(ReadBidFileBytes(path));
}

void BidDocument::loadBytes(QByteArray bytes)
{
    m_rootPart.reset();
    m_outline.reset();
    m_fingerprint = {};
    m_utf8 = BidFileUtf8(std::move(bytes));
    RefuseReferencesToNoCharacter(m_utf8);
    m_outline = DocumentOutline::Scan(m_utf8, m_batchBytes);
    if (!m_outline || m_outline->root() < 0 || !loadInParts()) {
        // A small file, one the scan does not follow, or one a part of which does not parse: the whole
        // text is parsed at once, which also reports a malformed file exactly where the parser stops.
        m_outline.reset();
        loadWhole();
    }
    if (!root())
        throw BidFileError(QStringLiteral("XML 文件没有根元素"));
}

// Parses the document without the root's content, then every batch once, so a malformed file is
// refused before anything is imported; only one batch is held parsed at a time.
bool BidDocument::loadInParts()
{
    auto rootPart = std::make_shared<DocumentPart>();
    rootPart->text = m_outline->rootText(m_utf8);
    if (!rootPart->parse(false))
        return false;
    for (std::size_t element = 0; element < m_outline->elements().size(); ++element) {
        for (int batch = 0; batch < batchCount(int(element)); ++batch) {
            DocumentPart part;
            part.text = m_outline->batchText(m_utf8, int(element), batch);
            if (!part.parse(true))
                return false;
        }
    }
    m_rootPart = std::move(rootPart);
    return true;
}

void BidDocument::loadWhole()
{
    auto part = std::make_shared<DocumentPart>();
    part->text = std::move(m_utf8);
    m_utf8 = QByteArray();
    const pugi::xml_parse_result result = part->parse(false);
    if (!result)
        throw ParseError(result);
    m_rootPart = std::move(part);
}

XmlElement BidDocument::root() const
{
    if (!m_rootPart)
        return {};
    return XmlElement(m_rootPart->document.document_element(), m_rootPart, this,
                      m_outline ? m_outline->root() : -1);
}

XmlElement BidDocument::header() const
{
    return root().firstChild("gcms");
}

int BidDocument::batchCount(int large) const
{
    return int(m_outline->elements().at(std::size_t(large)).batches.size());
}

int BidDocument::childCount(int large) const
{
    return m_outline->elements().at(std::size_t(large)).childCount;
}

std::shared_ptr<const DocumentPart> BidDocument::loadBatch(int large, int batch) const
{
    auto part = std::make_shared<DocumentPart>();
    part->text = m_outline->batchText(m_utf8, large, batch);
    // Every batch parsed when the file was loaded; a failure now would be a fault of the program.
    const pugi::xml_parse_result result = part->parse(true);
    if (!result)
        throw ParseError(result);
    part->largeElements = m_outline->largeElementsOfBatch(large, batch);
    return part;
}

} // namespace bidreview::bidfile
