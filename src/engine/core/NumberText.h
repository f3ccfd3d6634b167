#pragma once

#include <QString>

namespace bidreview::core {

// General number text: at most 15 significant digits, no trailing zeros or point; fixed notation for
// magnitudes from 0.00001 to below 1E15, otherwise scientific with "E" ("1E15", "1.5E-6", "-2.5E20").
// Not-a-number and infinities read "NAN", "INF" and "-INF".
QString FloatText(double value);

// The value read back from its 15 significant digits: what a number typed or stated in full gives, so a
// value computed in code ("0.1+0.2", B x 0.92) is stored and compared as the amount the user sees.
double CutToFifteenDigits(double value);

// Cuts the value to 15 significant digits, then rounds half away from zero on those decimal digits:
// 2.675 -> 2.68, -2.675 -> -2.68, 0.4 -> 0 with 0 decimals. Negative decimals count as 0.
double RoundDecimals(double value, int decimals);

// Fixed text with exactly `decimals` places, rounded half away from zero on the exact stored value
// (2.675 is stored slightly below, so it gives "2.67"). An exact 0 gives "" unless keepZero.
QString FormatDecimals(int decimals, double value, bool keepZero = false);

// By how many percent the bidder value lies below the control value; "0" when the control value is 0
// or the bidder value is above it.
QString DropPercentText(double bidderValue, double controlValue);

} // namespace bidreview::core
