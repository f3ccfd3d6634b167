#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace bidreview::core {

// An INI file edited in place. Files of the earlier Windows program are in the GBK code page, newer ones
// in UTF-8, and Windows itself keeps a file that starts with a UTF-16 byte order mark in UTF-16; a
// document is written back in the encoding it was read in, and every line that was not changed keeps
// its exact bytes (comments, unknown sections, line endings, a BOM). Section and key names are matched
// without regard to case and surrounding blanks, as Windows does, and kept as written.
class IniDocument final
{
  public:
    enum class Encoding { Utf8, Gb18030, Utf16LE, Utf16BE };

    // A missing or unreadable file gives an empty document, written as UTF-8 without BOM.
    static IniDocument load(const QString& path);
    static IniDocument fromBytes(const QByteArray& bytes);
    // Why the bytes cannot be a settings file (they are no text in any encoding the file may have),
    // or empty when they can. Unknown sections, keys or values are no reason.
    static QString damageOf(const QByteArray& bytes);

    QByteArray toBytes() const;
    // Replaces the file only once the whole text is written, so a failure leaves the old file intact.
    bool save(const QString& path, QString* error = nullptr) const;

    Encoding encoding() const { return m_encoding; }
    bool hasBom() const { return !m_bom.isEmpty(); }

    // The value of the first such key in the first such section, or nothing when there is none.
    std::optional<QString> value(const QString& section, const QString& key) const;
    // Edits the key's line, or adds the key at the end of its section, or adds the section at the end.
    // Names and value must not contain line breaks (see isValidName / isValidValue).
    void setValue(const QString& section, const QString& key, const QString& value);

    static bool isValidName(const QString& name);
    static bool isValidValue(const QString& value);

  private:
    struct Line
    {
        QByteArray bytes;  // as in the file, without the line ending
        QByteArray ending; // "\r\n", "\n" (in the file's encoding) or empty for a last line without one
        QString text;
    };

    struct KeyLine
    {
        QString key;
        QString value;
        qsizetype equalsAt = -1;
    };

    static std::optional<QString> sectionName(const QString& text);
    static std::optional<KeyLine> keyLine(const QString& text);

    // Index of the header line of the section, or -1.
    qsizetype findSection(const QString& section) const;
    // Index of the key's line within the section that starts after header, or -1.
    qsizetype findKey(qsizetype header, const QString& key) const;
    qsizetype sectionEnd(qsizetype header) const;
    void splitLines(const QByteArray& content);
    void insertLine(qsizetype at, const QString& text);
    QByteArray encode(const QString& text) const;
    QString decode(const QByteArray& bytes) const;

    Encoding m_encoding = Encoding::Utf8;
    QByteArray m_bom;
    QByteArray m_newLine = "\r\n";
    std::vector<Line> m_lines;
};

// An integer as the settings file holds it: optional sign, then decimal digits or "$"/"0x" and
// hexadecimal digits. Nothing for any other text.
std::optional<qint64> ParseIniInteger(const QString& text);

} // namespace bidreview::core
