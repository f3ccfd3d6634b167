/*
 * Keeps an INI file as a list of lines, each with its original bytes, its line ending and its
 * decoded text, so toBytes reproduces unchanged lines byte for byte. fromBytes picks the encoding
 * from a byte order mark, or without one from whether the bytes are valid UTF-8 (otherwise
 * GB18030). splitLines then cuts the content on line feeds counted in whole code units. Lookups
 * reparse the decoded text on each call, and setValue rewrites or inserts a single line, encoding
 * only that line.
 */
#include "core/IniDocument.h"

#include "core/AtomicFile.h"
#include "core/FileError.h"
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace bidreview::core {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16LeBom("\xFF\xFE");
const QByteArray kUtf16BeBom("\xFE\xFF");
// GBK is a subset of GB18030, and Qt names the superset only.
const char* const kGbCodec = "GB18030";

bool IsUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool IsUtf16(IniDocument::Encoding encoding)
{
    return encoding == IniDocument::Encoding::Utf16LE || encoding == IniDocument::Encoding::Utf16BE;
}

// How the file is written: Windows takes a UTF-16 byte order mark as the sign of a Unicode file.
struct TextForm
{
    IniDocument::Encoding encoding;
    QByteArray bom;
};

TextForm FormOf(const QByteArray& bytes)
{
    using Encoding = IniDocument::Encoding;
    if (bytes.startsWith(kUtf16LeBom))
        return {Encoding::Utf16LE, kUtf16LeBom};
    if (bytes.startsWith(kUtf16BeBom))
        return {Encoding::Utf16BE, kUtf16BeBom};
    if (bytes.startsWith(kUtf8Bom))
        return {Encoding::Utf8, kUtf8Bom};
    // Without a mark, text that decodes as UTF-8 (plain ASCII and an empty file included) is
    // UTF-8, and anything else is taken as GB18030.
    return {IsUtf8(bytes) ? Encoding::Utf8 : Encoding::Gb18030, {}};
}

QStringDecoder DecoderFor(IniDocument::Encoding encoding)
{
    using Encoding = IniDocument::Encoding;
    const auto flags = QStringDecoder::Flag::Stateless;
    switch (encoding) {
    case Encoding::Gb18030:
        return QStringDecoder(kGbCodec, flags);
    case Encoding::Utf16LE:
        return QStringDecoder(QStringDecoder::Utf16LE, flags);
    case Encoding::Utf16BE:
        return QStringDecoder(QStringDecoder::Utf16BE, flags);
    case Encoding::Utf8:
        break;
    }
    return QStringDecoder(QStringDecoder::Utf8, flags);
}

// The first unit at or after from that equals unit, counted in whole code units of its size, so that
// the second byte of a UTF-16 character is never taken for a line feed.
qsizetype FindUnit(const QByteArray& content, const QByteArray& unit, qsizetype from)
{
    // For UTF-16LE the feed is the bytes 0A 00. In 41 0A 00 41 (two characters) it is found at
    // offset 1, which is odd and so skipped. from must itself lie on a unit boundary, which
    // splitLines keeps by advancing in whole units.
    for (qsizetype at = content.indexOf(unit, from); at >= 0; at = content.indexOf(unit, at + 1))
        if ((at - from) % unit.size() == 0)
            return at;
    return -1;
}

bool SameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Windows drops one pair of quotation marks around a value.
QString Unquoted(const QString& value)
{
    // Both ends must carry the same mark: 'abc' gives abc, while "abc' and a lone quote stay as
    // they are.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

IniDocument IniDocument::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromBytes(file.readAll());
}

IniDocument IniDocument::fromBytes(const QByteArray& bytes)
{
    IniDocument document;
    const TextForm form = FormOf(bytes);
    document.m_encoding = form.encoding;
    document.m_bom = form.bom;
    // The encoding must be set before encode is called. CRLF is only the default for new lines
    // until splitLines sees the file's first ending.
    document.m_newLine = document.encode(QStringLiteral("\r\n"));
    document.splitLines(bytes.mid(form.bom.size()));
    return document;
}

QString IniDocument::damageOf(const QByteArray& bytes)
{
    const TextForm form = FormOf(bytes);
    const QByteArray content = bytes.mid(form.bom.size());
    QStringDecoder decoder = DecoderFor(form.encoding);
    const QString text = decoder.decode(content);
    // An odd byte count cannot be whole UTF-16 code units, even when the decoder reports no error.
    if (decoder.hasError() || (IsUtf16(form.encoding) && content.size() % 2 != 0))
        return QStringLiteral("文件内容不是可识别的文字");
    // A file the system never finished writing is filled with zero bytes; no settings text holds one.
    if (text.contains(QChar(u'\0')))
        return QStringLiteral("文件中有空字符");
    return {};
}

void IniDocument::splitLines(const QByteArray& content)
{
    const QByteArray feed = encode(QStringLiteral("\n"));
    const QByteArray carriage = encode(QStringLiteral("\r"));
    bool endingSeen = false;
    // Empty content gives no lines, and content ending in a line feed gives no extra empty line,
    // because the loop stops when start reaches the end.
    for (qsizetype start = 0; start < content.size();) {
        const qsizetype found = FindUnit(content, feed, start);
        const qsizetype stop = found < 0 ? content.size() : found;
        Line line;
        line.bytes = content.mid(start, stop - start);
        if (found >= 0) {
            line.ending = feed;
            // Only a carriage return right before the feed is part of the ending; a lone one
            // elsewhere stays in the line's bytes.
            if (line.bytes.endsWith(carriage)) {
                line.bytes.chop(carriage.size());
                line.ending = carriage + feed;
            }
            // New lines follow the first ending found, so a file written with LF alone gets LF for
            // inserted lines.
            if (!endingSeen)
                m_newLine = line.ending;
            endingSeen = true;
        }
        line.text = decode(line.bytes);
        m_lines.push_back(std::move(line));
        start = stop + feed.size();
    }
}

QByteArray IniDocument::toBytes() const
{
    QByteArray bytes = m_bom;
    for (const Line& line : m_lines)
        bytes += line.bytes + line.ending;
    return bytes;
}

bool IniDocument::save(const QString& path, QString* error) const
{
    try {
        WriteFileAtomically(path, toBytes());
        return true;
    } catch (const FileError& e) {
        if (error)
            *error = e.message();
        return false;
    }
}

std::optional<QString> IniDocument::sectionName(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype close = trimmed.indexOf(u']');
    if (!trimmed.startsWith(u'[') || close < 0)
        return std::nullopt;
    // Text after the first closing bracket is ignored: "[Main] ; note" gives Main, "[]" gives an
    // empty name, and "[Main" is no header.
    return trimmed.mid(1, close - 1);
}

std::optional<IniDocument::KeyLine> IniDocument::keyLine(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u';') || trimmed.startsWith(u'#') || trimmed.startsWith(u'['))
        return std::nullopt;
    // The sign is looked up in the untrimmed text so that equalsAt is an offset into the line as
    // written, which setValue needs. For example, "  Width = 10" gives key Width, value 10 and
    // equalsAt 8.
    const qsizetype equals = text.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    KeyLine line{text.left(equals).trimmed(), Unquoted(text.mid(equals + 1).trimmed()), equals};
    if (line.key.isEmpty())
        return std::nullopt;
    return line;
}

qsizetype IniDocument::findSection(const QString& section) const
{
    for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
        const std::optional<QString> name = sectionName(m_lines[size_t(i)].text);
        if (name && SameName(*name, section))
            return i;
    }
    return -1;
}

qsizetype IniDocument::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    // A section runs up to the next header or the end of the document, so keys before the first
    // header belong to no section.
    while (i < qsizetype(m_lines.size()) && !sectionName(m_lines[size_t(i)].text))
        ++i;
    return i;
}

qsizetype IniDocument::findKey(qsizetype header, const QString& key) const
{
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const std::optional<KeyLine> line = keyLine(m_lines[size_t(i)].text);
        if (line && SameName(line->key, key))
            return i;
    }
    return -1;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const qsizetype index = findKey(header, key);
    if (index < 0)
        return std::nullopt;
    return keyLine(m_lines[size_t(index)].text)->value;
}

void IniDocument::setValue(const QString& section, const QString& key, const QString& value)
{
    qsizetype header = findSection(section);
    if (header < 0) {
        // A missing section is appended as a header at the end of the document, and the key goes
        // right after it.
        insertLine(qsizetype(m_lines.size()), u'[' + section + u']');
        header = qsizetype(m_lines.size()) - 1;
    }
    const qsizetype index = findKey(header, key);
    if (index >= 0) {
        // Keep the key exactly as written, blanks included; only the value changes.
        Line& line = m_lines[size_t(index)];
        // Everything after the sign is replaced, so blanks and quotes around the old value are
        // dropped: "Width = 10" set to 12 becomes "Width =12". The line's ending is kept.
        line.text = line.text.left(keyLine(line.text)->equalsAt + 1) + value;
        line.bytes = encode(line.text);
        return;
    }
    // New keys go after the section's last key, ahead of blank lines and comments that lead on.
    qsizetype at = header + 1;
    // at ends one past the last key line of the section, or right after the header when the
    // section has no keys.
    for (qsizetype i = header + 1; i < sectionEnd(header); ++i)
        if (keyLine(m_lines[size_t(i)].text))
            at = i + 1;
    insertLine(at, key + u'=' + value);
}

void IniDocument::insertLine(qsizetype at, const QString& text)
{
    // A last line that had no ending gets one, or the inserted text would join it. The new line
    // always gets an ending.
    if (at > 0 && m_lines[size_t(at - 1)].ending.isEmpty())
        m_lines[size_t(at - 1)].ending = m_newLine;
    m_lines.insert(m_lines.begin() + at, Line{encode(text), m_newLine, text});
}

QByteArray IniDocument::encode(const QString& text) const
{
    switch (m_encoding) {
    case Encoding::Gb18030: {
        QStringEncoder encoder(kGbCodec);
        return encoder.encode(text);
    }
    case Encoding::Utf16LE: {
        QStringEncoder encoder(QStringEncoder::Utf16LE);
        return encoder.encode(text);
    }
    case Encoding::Utf16BE: {
        QStringEncoder encoder(QStringEncoder::Utf16BE);
        return encoder.encode(text);
    }
    case Encoding::Utf8:
        break;
    }
    return text.toUtf8();
}

QString IniDocument::decode(const QByteArray& bytes) const
{
    QStringDecoder decoder = DecoderFor(m_encoding);
    return decoder.decode(bytes);
}

bool IniDocument::isValidName(const QString& name)
{
    const QString trimmed = name.trimmed();
    // Line breaks, '=' and ']' are refused anywhere in the name, and '[', ';' and '#' at its
    // start, since each would make the line read back as another kind of line.
    return !trimmed.isEmpty() && isValidValue(name) && !name.contains(u'=') && !name.contains(u']') &&
           !trimmed.startsWith(u'[') && !trimmed.startsWith(u';') && !trimmed.startsWith(u'#');
}

bool IniDocument::isValidValue(const QString& value)
{
    return !value.contains(u'\n') && !value.contains(u'\r');
}

std::optional<qint64> ParseIniInteger(const QString& text)
{
    QString digits = text;
    // An optional sign comes first, then "$" or "0x" in either case selects hexadecimal: "-$1F"
    // gives -31 and "0X10" gives 16.
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        digits.remove(0, 1);
    int base = 10;
    if (digits.startsWith(u'$')) {
        digits.remove(0, 1);
        base = 16;
    } else if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        digits.remove(0, 2);
        base = 16;
    }
    // toLongLong would accept blanks and a second sign, which the file format does not.
    for (const QChar c : digits)
        if (!(c.isDigit() && c.unicode() < 128) &&
            !(base == 16 && QStringLiteral("abcdefABCDEF").contains(c)))
            return std::nullopt;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace bidreview::core
