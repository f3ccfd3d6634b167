#include "core/IniDocument.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace bidreview::core {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
// GBK is a subset of GB18030, and Qt names the superset only.
const char* const kGbCodec = "GB18030";

bool IsUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

bool SameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Windows drops one pair of quotation marks around a value.
QString Unquoted(const QString& value)
{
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
    QByteArray content = bytes;
    if (content.startsWith(kUtf8Bom)) {
        document.m_bom = true;
        content.remove(0, kUtf8Bom.size());
    }
    document.m_encoding = document.m_bom || IsUtf8(content) ? Encoding::Utf8 : Encoding::Gb18030;
    QStringDecoder decoder = document.m_encoding == Encoding::Utf8 ? QStringDecoder(QStringDecoder::Utf8)
                                                                   : QStringDecoder(kGbCodec);
    bool endingSeen = false;
    // A line feed byte is never part of a multi-byte character in either encoding, so lines split safely.
    for (qsizetype start = 0; start < content.size();) {
        const qsizetype feed = content.indexOf('\n', start);
        const qsizetype stop = feed < 0 ? content.size() : feed;
        Line line;
        line.bytes = content.mid(start, stop - start);
        if (feed >= 0) {
            line.ending = "\n";
            if (line.bytes.endsWith('\r')) {
                line.bytes.chop(1);
                line.ending = "\r\n";
            }
            if (!endingSeen)
                document.m_newLine = line.ending;
            endingSeen = true;
        }
        decoder.resetState();
        line.text = decoder.decode(line.bytes);
        document.m_lines.push_back(std::move(line));
        start = stop + 1;
    }
    return document;
}

QByteArray IniDocument::toBytes() const
{
    QByteArray bytes = m_bom ? kUtf8Bom : QByteArray();
    for (const Line& line : m_lines)
        bytes += line.bytes + line.ending;
    return bytes;
}

bool IniDocument::save(const QString& path, QString* error) const
{
    QSaveFile file(path);
    const QByteArray bytes = toBytes();
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

std::optional<QString> IniDocument::sectionName(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype close = trimmed.indexOf(u']');
    if (!trimmed.startsWith(u'[') || close < 0)
        return std::nullopt;
    return trimmed.mid(1, close - 1);
}

std::optional<IniDocument::KeyLine> IniDocument::keyLine(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(u';') || trimmed.startsWith(u'#') || trimmed.startsWith(u'['))
        return std::nullopt;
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
        insertLine(qsizetype(m_lines.size()), u'[' + section + u']');
        header = qsizetype(m_lines.size()) - 1;
    }
    const qsizetype index = findKey(header, key);
    if (index >= 0) {
        // Keep the key exactly as written, blanks included; only the value changes.
        Line& line = m_lines[size_t(index)];
        line.text = line.text.left(keyLine(line.text)->equalsAt + 1) + value;
        line.bytes = encode(line.text);
        return;
    }
    // New keys go after the section's last key, ahead of blank lines and comments that lead on.
    qsizetype at = header + 1;
    for (qsizetype i = header + 1; i < sectionEnd(header); ++i)
        if (keyLine(m_lines[size_t(i)].text))
            at = i + 1;
    insertLine(at, key + u'=' + value);
}

void IniDocument::insertLine(qsizetype at, const QString& text)
{
    if (at > 0 && m_lines[size_t(at - 1)].ending.isEmpty())
        m_lines[size_t(at - 1)].ending = m_newLine;
    m_lines.insert(m_lines.begin() + at, Line{encode(text), m_newLine, text});
}

QByteArray IniDocument::encode(const QString& text) const
{
    if (m_encoding == Encoding::Utf8)
        return text.toUtf8();
    QStringEncoder encoder(kGbCodec);
    return encoder.encode(text);
}

bool IniDocument::isValidName(const QString& name)
{
    const QString trimmed = name.trimmed();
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
