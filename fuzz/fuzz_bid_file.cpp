// The bid-file reader on any bytes. Read in tiny batches and read whole, a text gives the same elements
// and attributes, or the same error: the batched reading never accepts what the parser refuses.
#include "bidfile/BidDocument.h"
#include "bidfile/BidFileError.h"

#include <cstdint>
#include <cstdlib>

namespace {

void Walk(const bidreview::bidfile::XmlElement& element, QByteArray& out)
{
    out += element.name();
    for (const pugi::xml_attribute& attribute : element.node().attributes())
        out += QByteArray(" ") + attribute.name() + '=' + attribute.value();
    out += '(' + QByteArray::number(element.elementCount()) + ")\n";
    for (const bidreview::bidfile::XmlElement& child : element.children())
        Walk(child, out);
}

QByteArray Read(const QByteArray& bytes, qsizetype batchBytes)
{
    bidreview::bidfile::BidDocument document(batchBytes);
    try {
        document.loadBytes(bytes);
    } catch (const bidreview::bidfile::BidFileError& e) {
        return "error " + e.message().toUtf8();
    }
    QByteArray out;
    Walk(document.root(), out);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (Read(bytes, 8) != Read(bytes, bidreview::bidfile::BidDocument::kBatchBytes))
        std::abort();
    return 0;
}
