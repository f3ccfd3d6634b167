#pragma once

#include <string>

namespace bidreview::core {

// A finite number as its significant decimal digits: value = ±d1.d2d3... × 10^exponent.
// Number texts and rounding work on these digits so that no binary scaling error creeps in.
struct DecimalDigits
{
    bool negative = false;
    std::string digits; // no leading or trailing zeros; empty for zero
    int exponent = 0;   // power of ten of the first digit
};

// The value cut to at most `significant` digits (rounded to nearest), trailing zeros dropped.
DecimalDigits SignificantDigits(double value, int significant);
// Rounds half away from zero so that no digit below 10^-decimals remains.
DecimalDigits RoundDigitsHalfAway(DecimalDigits number, int decimals);
// Positional text without exponent, "." as decimal point: "1000", "0.0000015", "-2.5", "0".
std::string PlainDigitsText(const DecimalDigits& number);
double DigitsToDouble(const DecimalDigits& number);

} // namespace bidreview::core
