#include "core/NumberText.h"

#include "core/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace bidreview::core {

namespace {

constexpr int kSignificantDigits = 15;

QString NonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString ScientificText(const DecimalDigits& number)
{
    std::string text = number.negative ? "-" : "";
    text += number.digits.front();
    if (number.digits.size() > 1)
        text += '.' + number.digits.substr(1);
    text += 'E' + std::to_string(number.exponent);
    return QString::fromLatin1(text);
}

// Adds one unit in the last place of a positional text ("2.67" -> "2.68", "9.99" -> "10.00").
void IncrementLastDigit(std::string& text)
{
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        if (*it == '.' || *it == '-')
            continue;
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    text.insert(text[0] == '-' ? 1 : 0, 1, '1');
}

} // namespace

QString FloatText(double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    // The notation depends on the value as cut to 15 digits: 999999999999999.9 already reads 1E15.
    const DecimalDigits number = SignificantDigits(value, kSignificantDigits);
    if (number.digits.empty())
        return QStringLiteral("0");
    if (number.exponent >= -5 && number.exponent < kSignificantDigits)
        return QString::fromLatin1(PlainDigitsText(number));
    return ScientificText(number);
}

double RoundDecimals(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const DecimalDigits cut = SignificantDigits(value, kSignificantDigits);
    return DigitsToDouble(RoundDigitsHalfAway(cut, std::max(decimals, 0)));
}

QString FormatDecimals(int decimals, double value, bool keepZero)
{
    if (value == 0 && !keepZero)
        return {};
    if (!std::isfinite(value))
        return NonFiniteText(value);
    decimals = std::clamp(decimals, 0, 60);
    // A double has at most (53 - binary exponent) fraction digits, so with that precision
    // to_chars writes its exact decimal expansion and the half decision sees the true value.
    int binaryExponent = 0;
    std::frexp(value, &binaryExponent);
    const int exactDigits = std::clamp(53 - binaryExponent, 0, 1074);
    const int precision = std::max(decimals, exactDigits);
    std::vector<char> buffer(size_t(precision) + 330);
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, precision);
    std::string text(buffer.data(), written.ptr);
    const size_t point = text.find('.');
    if (precision > decimals) {
        const bool up = text[point + 1 + size_t(decimals)] >= '5';
        text.resize(decimals > 0 ? point + 1 + size_t(decimals) : point);
        if (up)
            IncrementLastDigit(text);
    }
    // Nothing but zeros left: no sign, as for an exact zero.
    if (text[0] == '-' && text.find_first_of("123456789") == std::string::npos)
        text.erase(0, 1);
    return QString::fromLatin1(text);
}

QString DropPercentText(double bidderValue, double controlValue)
{
    if (controlValue == 0 || bidderValue > controlValue)
        return QStringLiteral("0");
    return FloatText((controlValue - bidderValue) / controlValue * 100);
}

double CutToFifteenDigits(double value)
{
    const double cut = QString::number(value, 'g', 15).toDouble();
    return cut == 0 ? 0.0 : cut; // no negative zero
}

} // namespace bidreview::core
