/*
 * Parses a numeric attribute text into a double with std::from_chars after trimming blanks and one
 * leading plus sign. NumberParameter turns empty input into NULL and a text that fails into a
 * BidFileError naming the column.
 */
#include "bidfile/NumberValue.h"

#include "bidfile/BidFileError.h"
#include "bidfile/XmlNames.h"

#include <charconv>

namespace bidreview::bidfile {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<double> NumberValue(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // from_chars would also read "inf" and "nan"; a number starts with a digit, a point or a minus.
    const std::size_t first = (!text.empty() && text.front() == '-') ? 1 : 0;
    if (text.size() <= first || !(IsDigit(text[first]) || text[first] == '.'))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

QVariant NumberParameter(std::string_view text, const QString& column)
{
    // Only the exactly empty text is NULL; a text of blanks is not empty here, gives no number and
    // raises.
    if (text.empty())
        return QVariant();
    const std::optional<double> value = NumberValue(text);
    if (!value)
        RaiseNotANumber(text, column);
    return *value;
}

void RaiseNotANumber(std::string_view text, const QString& column)
{
    throw BidFileError(QStringLiteral("%1 的值“%2”不是数字").arg(column, ToQString(text)));
}

} // namespace bidreview::bidfile
