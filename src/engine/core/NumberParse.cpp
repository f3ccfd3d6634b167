/*
 * Reads numbers from user text in two stages. First, a character filter picks which characters a
 * caller accepts. Then Convert checks the full shape and converts with std::from_chars, which
 * ignores the locale. Every rejection, including an out-of-range value, yields 0, so a 0 result
 * cannot tell a typed zero from bad text.
 */
#include "core/NumberParse.h"

#include <charconv>
#include <string>

namespace bidreview::core {

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool OnlyCharacters(const QString& text, QStringView allowed)
{
    for (const QChar c : text)
        if (!IsDigit(c) && !allowed.contains(c))
            return false;
    return true;
}

// Accepts [sign] digits [. digits] [E [sign] digits], with at least one digit before the exponent.
bool IsWellFormed(const std::string& text)
{
    size_t i = 0;
    auto digitsFrom = [&text, &i] {
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i - start;
    };
    // Only one leading sign is allowed, and the exponent marker must be an upper-case "E".
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t mantissaDigits = digitsFrom();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissaDigits += digitsFrom();
    }
    // A lone point or a lone sign has no digits and gives 0.
    if (mantissaDigits == 0)
        return false;
    if (i < text.size() && text[i] == 'E') {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digitsFrom() == 0)
            return false;
    }
    return i == text.size();
}

double Convert(const QString& text)
{
    std::string latin = text.toStdString();
    if (!IsWellFormed(latin))
        return 0;
    // std::from_chars does not accept a leading "+", so it is dropped after the shape check;
    // "+1.5" gives 1.5.
    if (latin[0] == '+')
        latin.erase(0, 1);
    double value = 0;
    const auto result = std::from_chars(latin.data(), latin.data() + latin.size(), value);
    // An out-of-range value such as "1E400" also lands here and gives 0.
    if (result.ec != std::errc() || result.ptr != latin.data() + latin.size())
        return 0;
    return value;
}

} // namespace

double ParseFloat(const QString& text)
{
    // The character filter lets through texts such as "1-2" or "E", which IsWellFormed then
    // rejects.
    if (text.isEmpty() || !IsNumberText(text))
        return 0;
    return Convert(text);
}

double ParseFloatPlain(const QString& text)
{
    if (text.isEmpty() || !OnlyCharacters(text, u"-."))
        return 0;
    return Convert(text);
}

int ParseInt(const QString& text)
{
    if (text.isEmpty() || !OnlyCharacters(text, {}))
        return 0;
    bool ok = false;
    // toInt fails beyond the int range, so "2147483648" gives 0.
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

bool IsNumberText(const QString& text)
{
    return OnlyCharacters(text, u"+-.E");
}

bool IsIntegerText(const QString& text)
{
    return !text.isEmpty() && OnlyCharacters(text, u"-");
}

} // namespace bidreview::core
