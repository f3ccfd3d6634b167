/*
 * Reads a bid file for rewriting and writes text back in the file's own encoding. ReadRawBidFile
 * decodes the bytes to UTF-8, rejects text that pugixml cannot parse into a document with a root
 * element, and records the codec and whether a byte order mark was present. EncodeLike uses those
 * two to turn UTF-8 text back into bytes, and SaveFileWhole passes them to an atomic write.
 */
#include "bidfile/RawBidFile.h"

#include "bidfile/BidFileBytes.h"
#include "bidfile/BidFileText.h"
#include "core/AtomicFile.h"
#include "core/EngineError.h"
#include "core/FileError.h"

#include <QDir>
#include <QStringEncoder>
#include <pugixml.hpp>

namespace bidreview::bidfile {

namespace {

bool StartsWithByteOrderMark(const QByteArray& bytes)
{
    // The UTF-8, UTF-16 little-endian and UTF-16 big-endian byte order marks.
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

void CheckWellFormed(const QString& path, const QByteArray& utf8)
{
    pugi::xml_document document;
    // The parsed tree is only a check and is discarded; the offset in the message is a byte
    // position in the UTF-8 text, which can differ from the position in the file's own bytes.
    const pugi::xml_parse_result result = document.load_buffer(utf8.constData(), std::size_t(utf8.size()),
                                                               pugi::parse_minimal, pugi::encoding_utf8);
    if (!result || !document.document_element())
        throw core::EngineError(
            QStringLiteral("文件“%1”不是有效的XML文件：%2（位置 %3）")
                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(result.description()))
                .arg(result.offset));
}

} // namespace

RawBidFile ReadRawBidFile(const QString& path)
{
    const QByteArray bytes = ReadBidFileBytes(path);
    QByteArray utf8;
    try {
        // Only decoding errors are raised again with the path added; errors from reading the bytes
        // pass through as ReadBidFileBytes raised them.
        utf8 = BidFileUtf8(bytes);
    } catch (const core::EngineError& error) {
        throw core::EngineError(
            QStringLiteral("文件“%1”无法读取：%2").arg(QDir::toNativeSeparators(path), error.message()));
    }
    CheckWellFormed(path, utf8);
    return {path, RawXml(std::move(utf8)), BidFileCodec(bytes), StartsWithByteOrderMark(bytes)};
}

QByteArray EncodeLike(const RawBidFile& file, const QByteArray& utf8)
{
    if (file.codec == "UTF-8")
        return file.byteOrderMark ? "\xEF\xBB\xBF" + utf8 : utf8;
    QStringEncoder encoder(file.codec.constData(), file.byteOrderMark ? QStringConverter::Flag::WriteBom
                                                                      : QStringConverter::Flag::Default);
    QByteArray bytes = encoder.encode(QString::fromUtf8(utf8));
    // An unknown codec name makes the encoder invalid, and a character the codec cannot encode
    // sets its error; either way nothing is returned.
    if (!encoder.isValid() || encoder.hasError())
        throw core::EngineError(
            QStringLiteral("文件“%1”的编码 %2 不能表示合并进来的全部字符")
                .arg(QDir::toNativeSeparators(file.path), QString::fromLatin1(file.codec)));
    return bytes;
}

void SaveFileWhole(const QString& path, const QByteArray& bytes)
{
    core::WriteFileAtomically(path, bytes);
}

} // namespace bidreview::bidfile
