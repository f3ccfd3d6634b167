/*
 * Parses integers and real numbers typed on the command line. Each value must pass an anchored
 * regular expression first, then Qt's conversion, then a range check. Any refusal throws a
 * UsageError whose message names the argument, the allowed range and the text as given.
 */
#include "CliNumbers.h"

#include "CliContext.h"

#include <QRegularExpression>
#include <cmath>

namespace bidreview::cli {

namespace {

QString RangeText(qint64 min, qint64 max)
{
    // The default maximum stands for "no upper bound", so only the lower bound is stated.
    if (max == std::numeric_limits<qint64>::max())
        return QStringLiteral("不小于 %1 的整数").arg(min);
    return QStringLiteral("%1 到 %2 之间的整数").arg(min).arg(max);
}

QString RangeText(double min, double max)
{
    // The limits std::numeric_limits<double>::lowest() and max() are the defaults that mean
    // "unbounded". Each bound is stated only when it differs from its default.
    const bool low = min != std::numeric_limits<double>::lowest();
    const bool high = max != std::numeric_limits<double>::max();
    if (low && high)
        return QStringLiteral("%1 到 %2 之间的数").arg(min).arg(max);
    if (low)
        return QStringLiteral("不小于 %1 的数").arg(min);
    return high ? QStringLiteral("不大于 %1 的数").arg(max) : QStringLiteral("有限的数");
}

[[noreturn]] void Refuse(const QString& what, const QString& text, const QString& range)
{
    throw UsageError{QStringLiteral("%1 应为%2：%3").arg(what, range, text)};
}

} // namespace

qint64 IntegerArgument(const QString& text, const QString& what, qint64 min, qint64 max)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    // The regex rejects spaces, words and empty text before toLongLong runs. Text too large for
    // qint64 leaves ok false, and a value that converts is then checked against the range. For
    // example, "4294967301" with max 16384 is refused.
    const qint64 value = integer.match(text).hasMatch() ? text.toLongLong(&ok) : 0;
    if (!ok || value < min || value > max)
        Refuse(what, text, RangeText(min, max));
    return value;
}

double NumberArgument(const QString& text, const QString& what, double min, double max)
{
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    bool ok = false;
    // The regex already refuses "nan" and "inf". The isfinite check also refuses a conversion that
    // comes out infinite.
    const double value = number.match(text).hasMatch() ? text.toDouble(&ok) : 0;
    if (!ok || !std::isfinite(value) || value < min || value > max)
        Refuse(what, text, RangeText(min, max));
    return value;
}

} // namespace bidreview::cli
