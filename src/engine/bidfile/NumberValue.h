#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <string_view>

namespace bidreview::bidfile {

// A decimal number as a numeric column accepts it: optional blanks around, optional sign, digits with
// "." and an optional exponent. Anything else (including the empty text) gives no value.
std::optional<double> NumberValue(std::string_view text);

// The value of a numeric column from an attribute text: NULL for the empty text, the number otherwise.
// A text that is not a number raises BidFileError naming the column, as the column cannot hold it.
QVariant NumberParameter(std::string_view text, const QString& column);
[[noreturn]] void RaiseNotANumber(std::string_view text, const QString& column);

} // namespace bidreview::bidfile
