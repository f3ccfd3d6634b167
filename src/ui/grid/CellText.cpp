/*
 * Turns database values, read from a RowSource field or a QVariant, into grid cells and the texts
 * they show. With decimals >= 0, integers, reals and texts made only of digits, "-" and "." are
 * stored as numbers, while other texts stay text. NumberText rounds half away from zero on exact
 * decimal digits through DecimalUnits and UnitsText, falling back to core::FormatDecimals.
 * NumberValue returns the value that text reads as, and IsTicked decides tick columns.
 */
#include "grid/CellText.h"

#include "core/NumberParse.h"
#include "core/NumberText.h"
#include "grid/GridRow.h"
#include "grid/RowSource.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace bidreview::ui {

namespace {

bool IsPlainNumberChar(char16_t c)
{
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}

bool IsPlainNumberText(QStringView text)
{
    // An empty text passes, since all_of over an empty range is true.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return IsPlainNumberChar(c.unicode()); });
}

bool IsPlainNumberText(QByteArrayView text)
{
    // Each byte is taken as its Latin-1 code point, so any byte of a multi-byte UTF-8 character
    // fails the test.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return IsPlainNumberChar(char16_t(uchar(c))); });
}

// A stored floating-point value reads with "E" outside this range, and such a text is shown as stored.
bool HasPlainNotation(double value)
{
    const double magnitude = std::fabs(value);
    // For example, 0, 0.00001 and 999999999999999 pass, while 0.000009 and 1e15 do not.
    return magnitude == 0 || (magnitude >= 0.00001 && magnitude < 1e15);
}

void StoreReal(GridRows& rows, int row, int column, double value, int decimals)
{
    // A real outside plain notation, such as 1e20 with decimals 2, is stored General, not Decimal.
    const bool formatted = decimals >= 0 && HasPlainNotation(value);
    rows.setNumber(row, column, value, formatted ? CellFlag::Decimal : CellFlag::General);
}

void StoreText(GridRows& rows, int row, int column, const QString& text, int decimals)
{
    if (decimals >= 0 && IsPlainNumberText(QStringView(text)))
        rows.setNumber(row, column, core::ParseFloatPlain(text));
    else
        rows.setText(row, column, text);
}

// The value as its stored text reads back: cut to 15 significant digits, so that 0.12499999999999999
// left by arithmetic rounds like the 0.125 the user sees elsewhere.
double AsDisplayed(double value)
{
    // Scientific form with 14 places after the point gives 15 significant digits:
    // 0.12499999999999999 writes as 1.25000000000000e-01 and reads back as 0.125.
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    // If from_chars reads nothing, cut keeps the original value.
    double cut = value;
    std::from_chars(buffer, written.ptr, cut);
    return cut;
}

// Indexed by decimals 0 to 10; DecimalUnits refuses anything larger.
constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};
constexpr double kUnitLimit = 1125899906842624.0; // 2^50: integers and halves stay exact

// The magnitude in units of the last decimal, rounded half away from zero on the exact value of
// the double. Grids show tens of thousands of numbers, so the usual value is scaled in binary;
// only one whose scaled form lies near a half is decided on its exact decimal expansion.
std::optional<quint64> DecimalUnits(double value, int decimals)
{
    // Callers pass decimals >= 0 only, because NumberText and NumberValue handle negative decimals
    // first.
    if (decimals > 10)
        return std::nullopt;
    const double scaled = std::fabs(value) * kPowers[decimals];
    // Magnitudes whose scaled form reaches 2^50 fall back to the caller's formatting path.
    if (!(scaled < kUnitLimit))
        return std::nullopt;
    // Example: 3.14159 with 2 decimals scales to 314.159; its fraction 0.159 is far from a half,
    // so the result is 314.
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    // Far from a half, cutting the value to the 15 digits of its stored text changes nothing.
    if (std::fabs(fraction - 0.5) > scaled * 1e-13 + 1e-9)
        return quint64(whole) + (fraction > 0.5 ? 1 : 0);
    // A double of at least 2^-17 has at most 70 fraction digits: this expansion is exact.
    const double shown = std::fabs(AsDisplayed(value));
    // Below 0.00001 the 70-place expansion would not be exact, so such values fall back.
    if (shown < 0.00001)
        return std::nullopt;
    char buffer[128];
    // The integer part is below 2^50, at most 16 digits, so 16 + 1 + 70 characters fit the buffer.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, shown, std::chars_format::fixed, 70);
    if (written.ec != std::errc())
        return std::nullopt;
    const char* point = std::find(buffer, written.ptr, '.');
    quint64 units = 0;
    // Collects the integer digits and the first `decimals` fraction digits, skipping the point.
    // Example: 0.125 with 2 decimals gives "0", "1", "2", so units is 12.
    for (const char* c = buffer; c < point + 1 + decimals; ++c) {
        if (c != point)
            units = units * 10 + quint64(*c - '0');
    }
    // The next digit decides the rounding on the magnitude. For 0.125 that digit is '5', giving
    // 13, which shows as 0.13.
    return units + (point[1 + decimals] >= '5' ? 1 : 0);
}

// Places the point `decimals` digits from the right of units. Example: units 12345 with 2 decimals
// gives "123.45". Units 5 with 3 decimals has integerDigits -2, so it becomes "0", ".", two
// padding zeros and "5", which reads "0.005".
QString UnitsText(quint64 units, int decimals, bool negative)
{
    std::array<char, 32> digits{};
    const int length =
        int(std::to_chars(digits.data(), digits.data() + digits.size(), units).ptr - digits.data());
    const int integerDigits = length - decimals;
    QString text;
    text.reserve(length + decimals + 3);
    // A negative value that rounds to zero units shows without a sign, so -0.001 at 2 decimals
    // reads "0.00".
    if (negative && units != 0)
        text += QLatin1Char('-');
    if (integerDigits <= 0)
        text += QLatin1Char('0');
    else
        text += QLatin1String(digits.data(), integerDigits);
    if (decimals > 0) {
        text += QLatin1Char('.');
        for (int i = integerDigits; i < 0; ++i)
            text += QLatin1Char('0');
        const int first = std::max(integerDigits, 0);
        text += QLatin1String(digits.data() + first, length - first);
    }
    return text;
}

} // namespace

QString NumberText(double value, int decimals)
{
    // Zero shows as an empty cell, whatever the decimals.
    if (value == 0)
        return {};
    if (!std::isfinite(value) || decimals < 0)
        return core::FloatText(value);
    // Falls back to FormatDecimals on the 15-digit value when DecimalUnits refuses. That happens
    // for more than 10 decimals, huge magnitudes, or tiny values near a half.
    if (const std::optional<quint64> units = DecimalUnits(value, decimals))
        return UnitsText(*units, decimals, value < 0);
    return core::FormatDecimals(decimals, AsDisplayed(value));
}

// Mirrors NumberText case by case, so totals add exactly what the cells show.
double NumberValue(double value, int decimals)
{
    if (value == 0 || !std::isfinite(value))
        return value;
    if (decimals < 0)
        return AsDisplayed(value);
    if (const std::optional<quint64> units = DecimalUnits(value, decimals))
        return (value < 0 ? -1.0 : 1.0) * double(*units) / kPowers[decimals];
    // The value is non-zero here, so NumberText returns a non-empty text to parse.
    return core::ParseFloat(NumberText(value, decimals));
}

QString StoredNumberText(double value)
{
    return core::FloatText(value);
}

QString StoredText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        return core::FloatText(value.toDouble());
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

QString StoredText(const RowSource& source, int field)
{
    const FieldValue value = source.field(field);
    switch (value.type) {
    case FieldType::Null:
        return {};
    case FieldType::Integer:
        return QString::number(value.integer);
    case FieldType::Real:
        return core::FloatText(value.real);
    default:
        // A utf8 view with non-null data wins even when empty. Only null data falls back to the
        // QString.
        return value.utf8.data() ? QString::fromUtf8(value.utf8) : value.text;
    }
}

// A Null field leaves the cell untouched. With decimals >= 0 an integer is stored as a number so
// it shows with that many decimals.
void StoreValue(GridRows& rows, int row, int column, const RowSource& source, int field, int decimals)
{
    const FieldValue value = source.field(field);
    switch (value.type) {
    case FieldType::Null:
        return;
    case FieldType::Integer:
        if (decimals >= 0)
            rows.setNumber(row, column, double(value.integer));
        else
            rows.setInteger(row, column, value.integer);
        return;
    case FieldType::Real:
        StoreReal(rows, row, column, value.real, decimals);
        return;
    default:
        break;
    }
    // UTF-8 that is not to be read as a number is stored as bytes without conversion. Plain number
    // text is pure ASCII, so fromLatin1 decodes it correctly.
    if (value.utf8.data() && !(decimals >= 0 && IsPlainNumberText(value.utf8)))
        rows.setUtf8(row, column, value.utf8);
    else if (value.utf8.data())
        StoreText(rows, row, column, QString::fromLatin1(value.utf8), decimals);
    else
        StoreText(rows, row, column, value.text, decimals);
}

// Follows the RowSource overload. Types other than Int, LongLong and Double go through StoredText,
// so a QByteArray is decoded as UTF-8 first.
void StoreValue(GridRows& rows, int row, int column, const QVariant& value, int decimals)
{
    if (value.isNull())
        return;
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        if (decimals >= 0)
            rows.setNumber(row, column, double(value.toLongLong()));
        else
            rows.setInteger(row, column, value.toLongLong());
        return;
    case QMetaType::Double:
        StoreReal(rows, row, column, value.toDouble(), decimals);
        return;
    default:
        StoreText(rows, row, column, StoredText(value), decimals);
        return;
    }
}

QString CellText(const QVariant& value, int decimals)
{
    // A throwaway one-row grid, so the text comes from the same display path as real cells. A null
    // value leaves the cell empty.
    GridRows rows(1);
    rows.append();
    StoreValue(rows, 0, 0, value, decimals);
    return rows.display(0, 0, decimals);
}

bool IsTicked(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
    case QMetaType::Bool:
        // A Bool true converts to 1.0, so it counts as ticked.
        return value.toDouble() == 1 || value.toDouble() == -1;
    default: {
        // Trimmed, so " true " ticks while "yes" does not.
        const QString text = value.toString().trimmed();
        return text == QLatin1String("-1") || text == QLatin1String("1") ||
               text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    }
    }
}

bool IsTicked(const RowSource& source, int field)
{
    const FieldValue value = source.field(field);
    switch (value.type) {
    case FieldType::Null:
        return false;
    case FieldType::Integer:
        return value.integer == 1 || value.integer == -1;
    case FieldType::Real:
        return value.real == 1 || value.real == -1;
    default:
        // Text fields are judged by the QVariant overload's text rules.
        return IsTicked(QVariant(value.utf8.data() ? QString::fromUtf8(value.utf8) : value.text));
    }
}

} // namespace bidreview::ui
