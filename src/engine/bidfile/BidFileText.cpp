#include "bidfile/BidFileText.h"

#include "bidfile/BidFileError.h"

#include <QStringDecoder>
#include <cstring>

namespace bidreview::bidfile {

namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Strict UTF-8 check: no overlong forms, no surrogates, nothing above U+10FFFF, no cut-off sequence.
// Skips ASCII sixteen bytes at a time, as bid files are mostly ASCII markup around Chinese values.
bool IsValidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const auto* const end = p + bytes.size();
    while (p < end) {
        while (end - p >= 16) {
            quint64 low;
            quint64 high;
            std::memcpy(&low, p, 8);
            std::memcpy(&high, p + 8, 8);
            if ((low | high) & 0x8080808080808080ULL)
                break;
            p += 16;
        }
        if (p == end)
            break;
        const unsigned char lead = *p;
        const std::ptrdiff_t left = end - p;
        if (lead < 0x80) {
            ++p;
        } else if (lead < 0xC2) {
            return false; // a stray continuation byte, or an overlong two-byte form
        } else if (lead < 0xE0) {
            if (left < 2 || !IsContinuation(p[1]))
                return false;
            p += 2;
        } else if (lead < 0xF0) {
            if (left < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2]))
                return false;
            if ((lead == 0xE0 && p[1] < 0xA0) || (lead == 0xED && p[1] >= 0xA0))
                return false; // overlong, or a surrogate
            p += 3;
        } else if (lead < 0xF5) {
            if (left < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3]))
                return false;
            if ((lead == 0xF0 && p[1] < 0x90) || (lead == 0xF4 && p[1] >= 0x90))
                return false; // overlong, or beyond U+10FFFF
            p += 4;
        } else {
            return false;
        }
    }
    return true;
}

bool IsGbFamily(const QByteArray& name)
{
    static const char* const names[] = {"GB2312", "GBK", "CP936", "GB18030", "WINDOWS-936", "X-GBK", "MS936"};
    for (const char* known : names)
        if (name == known)
            return true;
    return false;
}

QByteArray CheckedUtf8(QByteArray bytes)
{
    if (!IsValidUtf8(bytes))
        throw BidFileError(QStringLiteral("文件内容不是有效的 UTF-8 编码"));
    return bytes;
}

QByteArray DecodeToUtf8(const QByteArray& bytes, const char* encoding)
{
    // Stateless so that a multi-byte sequence cut off at the end of the file counts as an error.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        throw BidFileError(QStringLiteral("不支持的文件编码: %1").arg(QString::fromLatin1(encoding)));
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw BidFileError(QStringLiteral("文件内容不是有效的 %1 编码").arg(QString::fromLatin1(encoding)));
    return text.toUtf8();
}

} // namespace

QByteArray DeclaredEncoding(const QByteArray& bytes)
{
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (bytes.mid(start, 5) != "<?xml")
        return {};
    const qsizetype close = bytes.indexOf("?>", start);
    if (close < 0)
        return {};
    const QByteArray declaration = bytes.mid(start, close - start);
    qsizetype i = declaration.indexOf("encoding");
    if (i < 0)
        return {};
    i += 8;
    auto skipBlanks = [&] {
        while (i < declaration.size() && (declaration[i] == ' ' || declaration[i] == '\t' ||
                                          declaration[i] == '\r' || declaration[i] == '\n'))
            ++i;
    };
    skipBlanks();
    if (i >= declaration.size() || declaration[i] != '=')
        return {};
    ++i;
    skipBlanks();
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\''))
        return {};
    const char quote = declaration[i++];
    const qsizetype end = declaration.indexOf(quote, i);
    if (end < 0)
        return {};
    return declaration.mid(i, end - i).trimmed().toUpper();
}

QByteArray BidFileUtf8(QByteArray bytes)
{
    // The declaration of UTF-16 or UTF-32 is not ASCII; their byte-order mark, or the "<" every XML
    // file opens with, tells them apart before it can be read.
    if (const auto unicode = QStringConverter::encodingForData(bytes, u'<')) {
        if (*unicode == QStringConverter::Utf8)
            return CheckedUtf8(bytes.sliced(3));
        return DecodeToUtf8(bytes, QStringConverter::nameForEncoding(*unicode));
    }
    const QByteArray encoding = DeclaredEncoding(bytes);
    if (encoding.isEmpty() || encoding == "UTF-8" || encoding == "UTF8")
        return CheckedUtf8(std::move(bytes));
    return DecodeToUtf8(bytes, IsGbFamily(encoding) ? "GB18030" : encoding.constData());
}

QByteArray BidFileCodec(const QByteArray& bytes)
{
    if (const auto unicode = QStringConverter::encodingForData(bytes, u'<'))
        return QStringConverter::nameForEncoding(*unicode);
    const QByteArray encoding = DeclaredEncoding(bytes);
    if (encoding.isEmpty() || encoding == "UTF-8" || encoding == "UTF8")
        return "UTF-8";
    return IsGbFamily(encoding) ? QByteArray("GB18030") : encoding;
}

} // namespace bidreview::bidfile
