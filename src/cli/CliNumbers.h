#pragma once

#include <QString>
#include <QtGlobal>
#include <limits>

namespace bidreview::cli {

// Numbers typed on the command line, read strictly: nothing but the number (an optional sign and
// digits; for a number also a decimal point and an exponent), finite and within what the argument
// allows. Anything else is a UsageError that names the argument and the text, so that a value such as
// 4294967301 is never taken for the 5 it wraps to, nor "nan" for 0.
qint64 IntegerArgument(const QString& text, const QString& what, qint64 min = 1,
                       qint64 max = std::numeric_limits<qint64>::max());
double NumberArgument(const QString& text, const QString& what,
                      double min = std::numeric_limits<double>::lowest(),
                      double max = std::numeric_limits<double>::max());

// A key of the database (GCID, TBRID, a judge's ID): a whole number from 1 on.
inline qint64 KeyArgument(const QString& text, const QString& what)
{
    return IntegerArgument(text, what);
}

} // namespace bidreview::cli
