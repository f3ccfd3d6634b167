#pragma once

#include <QString>

namespace bidreview::core {

// The number of a text made only of "+", "-", ".", digits and "E"; 0 for anything else or when it
// does not convert. Blanks, thousands separators and a lower-case "e" therefore give 0.
double ParseFloat(const QString& text);
// As ParseFloat, but only "-", "." and digits are allowed ("1E3" gives 0).
double ParseFloatPlain(const QString& text);
// The value of a text of digits 0-9 only; 0 otherwise (a sign gives 0) or when it does not fit an int.
int ParseInt(const QString& text);

// True when every character is "+", "-", ".", a digit or "E"; True for the empty text.
bool IsNumberText(const QString& text);
// True when the text is not empty and every character is "-" or a digit.
bool IsIntegerText(const QString& text);

} // namespace bidreview::core
