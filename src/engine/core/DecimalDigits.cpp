/*
 * Converts doubles to and from a decimal-digit form (sign, digit string, power of ten of the first
 * digit), and rounds or prints that form without going back through binary arithmetic.
 * SignificantDigits fills the form from the value's scientific text. RoundDigitsHalfAway,
 * PlainDigitsText and DigitsToDouble then work only on the digit string and the exponent. The two
 * producing functions end in DropTrailingZeros, which keeps zero as the empty, positive form with
 * exponent 0.
 */
#include "core/DecimalDigits.h"

#include <array>
#include <charconv>

namespace bidreview::core {

namespace {

void DropTrailingZeros(DecimalDigits& number)
{
    while (!number.digits.empty() && number.digits.back() == '0')
        number.digits.pop_back();
    if (number.digits.empty()) {
        number.negative = false;
        number.exponent = 0;
    }
}

} // namespace

DecimalDigits SignificantDigits(double value, int significant)
{
    DecimalDigits number;
    if (value == 0)
        return number;
    std::array<char, 64> text{};
    // The precision counts digits after the point, hence significant - 1: with 3, 1234.5 becomes
    // "1.23e+03".
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::scientific, significant - 1);
    // "-d.ddde+XX": sign, digits around the point, then the exponent.
    const char* p = text.data();
    if (*p == '-') {
        number.negative = true;
        ++p;
    }
    // Copies the digits up to the 'e' and skips the point: "1.23e+03" gives "123".
    for (; p < written.ptr && *p != 'e'; ++p)
        if (*p != '.')
            number.digits.push_back(*p);
    if (p + 1 < written.ptr) {
        const char* start = p[1] == '+' ? p + 2 : p + 1; // from_chars takes "-" but not "+"
        std::from_chars(start, written.ptr, number.exponent);
    }
    DropTrailingZeros(number);
    return number;
}

DecimalDigits RoundDigitsHalfAway(DecimalDigits number, int decimals)
{
    // keep is the count of leading digits at or above 10^-decimals: "12345", exponent 1 (12.345),
    // decimals 2 gives keep 4, so "1234" rounds up on the '5' to "1235", which is 12.35.
    const long keep = long(number.exponent) + decimals + 1;
    if (keep >= long(number.digits.size()))
        return number;
    if (keep < 0)
        return DecimalDigits{};
    // Only the first dropped digit decides. The sign is kept apart, so rounding the magnitude up
    // is half away from zero.
    const bool up = number.digits[size_t(keep)] >= '5';
    number.digits.resize(size_t(keep));
    if (up) {
        long i = keep - 1;
        // Carry through nines: 9.995 with decimals 2 keeps "999", which all become '0'. The else
        // branch then makes "1000" with exponent 1, and that is trimmed to "1", which is 10.
        while (i >= 0 && number.digits[size_t(i)] == '9')
            number.digits[size_t(i--)] = '0';
        if (i >= 0) {
            ++number.digits[size_t(i)];
        } else {
            // Every kept digit carried over (or none was kept): one digit more to the left.
            number.digits.insert(number.digits.begin(), '1');
            ++number.exponent;
        }
    }
    DropTrailingZeros(number);
    return number;
}

std::string PlainDigitsText(const DecimalDigits& number)
{
    if (number.digits.empty())
        return "0";
    std::string text = number.negative ? "-" : "";
    const long length = long(number.digits.size());
    // A value below one gets -exponent-1 zeros after the point: "15" with exponent -3 gives
    // "0.0015".
    if (number.exponent < 0) {
        text += "0.";
        text.append(size_t(-number.exponent - 1), '0');
        text += number.digits;
        return text;
    }
    const long integerDigits = long(number.exponent) + 1;
    // All the digits lie before the point, and zeros fill up to it: "1" with exponent 3 gives
    // "1000".
    if (length <= integerDigits) {
        text += number.digits;
        text.append(size_t(integerDigits - length), '0');
    } else {
        text.append(number.digits, 0, size_t(integerDigits));
        text += '.';
        text.append(number.digits, size_t(integerDigits));
    }
    return text;
}

double DigitsToDouble(const DecimalDigits& number)
{
    if (number.digits.empty())
        return 0.0;
    // The digits are read as a whole number with a shifted exponent: "25" with exponent 0 becomes
    // "25e-1", so from_chars does one decimal-to-binary conversion, to 2.5.
    const std::string text = (number.negative ? "-" : "") + number.digits + 'e' +
                             std::to_string(long(number.exponent) - long(number.digits.size()) + 1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace bidreview::core
