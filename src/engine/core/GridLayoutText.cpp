/*
 * Converts the bytes of a layout file to UTF-8 for the XML parser where it can. Bytes with a
 * UTF-16/32 byte order mark are left to the parser. A declared Chinese code page, or undeclared
 * text that is not UTF-8, is decoded as GB18030. Any other declared encoding is decoded by Qt when
 * Qt knows its name; otherwise the bytes go to the parser unchanged.
 */
#include "core/GridLayoutText.h"

#include <QRegularExpression>
#include <QString>
#include <QStringDecoder>
#include <optional>

namespace bidreview::core {

namespace {

QByteArray DeclaredEncoding(const QByteArray& bytes)
{
    // The declaration must open the file, optionally after a UTF-8 byte order mark, and only the
    // first 256 bytes are searched for it.
    const QByteArray head = bytes.left(256);
    if (!head.startsWith("<?xml") && !head.startsWith("\xEF\xBB\xBF<?xml"))
        return {};
    static const QRegularExpression pattern(QStringLiteral(R"(encoding\s*=\s*["']([^"']+)["'])"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(head.left(head.indexOf("?>"))));
    // Lower-cased so that "GBK" and "gbk" both match IsChineseCodePage.
    return match.hasMatch() ? match.captured(1).trimmed().toLatin1().toLower() : QByteArray();
}

bool IsChineseCodePage(const QByteArray& encoding)
{
    static const QByteArrayList names{"gb2312", "gbk", "cp936", "gb18030", "windows-936", "x-gbk", "ms936"};
    return names.contains(encoding);
}

bool HasUtf16Or32Mark(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

std::optional<QByteArray> DecodedAsUtf8(const QByteArray& bytes, const char* encoding)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return std::nullopt;
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text.toUtf8();
}

} // namespace

LayoutText LayoutTextAsUtf8(const QByteArray& bytes)
{
    if (HasUtf16Or32Mark(bytes))
        return {bytes, false};
    const QByteArray encoding = DeclaredEncoding(bytes);
    if (IsChineseCodePage(encoding))
        return {DecodedAsUtf8(bytes, "GB18030").value_or(bytes), true};
    if (encoding.isEmpty() || encoding == "utf-8" || encoding == "utf8") {
        if (const auto utf8 = DecodedAsUtf8(bytes, "UTF-8"))
            return {bytes, true};
        return {DecodedAsUtf8(bytes, "GB18030").value_or(bytes), true};
    }
    if (const auto other = DecodedAsUtf8(bytes, encoding.constData()))
        return {*other, true};
    return {bytes, false};
}

} // namespace bidreview::core
