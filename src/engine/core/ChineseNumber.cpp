/*
 * Spells a double in Chinese numerals: the integer part of its plain digits is read in groups of
 * four with their group units, each decimal digit is read alone after 点, and final fix-ups handle
 * zero, a leading 一十, an empty integer part and the sign.
 */
#include "core/ChineseNumber.h"

#include "core/DecimalDigits.h"
#include "core/NumberText.h"

#include <cmath>

namespace bidreview::core {

namespace {

constexpr int kGroupSize = 4;
constexpr int kGroupCount = 4; // ones, 万, 亿, 兆

QString Numeral(QChar digit)
{
    // Indexes the ten numerals by the digit's offset from '0', so only '0' to '9' may be passed.
    return QString(QChar(u"零一二三四五六七八九"[digit.unicode() - u'0']));
}

// One group of up to four digits, read from its lowest digit upwards.
QString GroupText(QStringView digits)
{
    static const char16_t* const units[] = {u"", u"十", u"百", u"千"};
    QString text;
    const int count = int(digits.size());
    for (int position = 0; position < count; ++position) {
        const QChar digit = digits[count - 1 - position];
        if (digit != u'0') {
            text.prepend(Numeral(digit) + QString::fromUtf16(units[position]));
        } else if (position > 0 && digits[count - position] != u'0') {
            text.prepend(u'零');
        }
    }
    return text;
}

QString IntegerText(const QString& digits)
{
    static const char16_t* const groupUnits[] = {u"", u"万", u"亿", u"兆"};
    QString result;
    int end = int(digits.size());
    for (int group = 0; group < kGroupCount && end > 0; ++group) {
        const int start = std::max(0, end - kGroupSize);
        const QString text = GroupText(QStringView(digits).mid(start, end - start));
        if (!text.isEmpty())
            result.prepend(text + QString::fromUtf16(groupUnits[group]));
        else if (!result.isEmpty() && !result.startsWith(u'零'))
            result.prepend(u'零');
        end = start;
    }
    return result;
}

} // namespace

QString ChineseNumber(double value)
{
    if (!std::isfinite(value))
        return FloatText(value);
    // Positional digits even where the general text would switch to "E" notation.
    QString text = QString::fromLatin1(PlainDigitsText(SignificantDigits(value, 15)));
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    QString result = IntegerText(point < 0 ? text : text.left(point));
    if (point >= 0) {
        result += u'点';
        for (const QChar digit : QStringView(text).mid(point + 1))
            result += Numeral(digit);
    }
    if (result.isEmpty())
        result = QStringLiteral("零");
    // 15 reads as 一十五 up to here and becomes 十五.
    if (result.startsWith(u"一十"))
        result.remove(0, 1);
    // 0.5 has an empty integer part, so 点五 becomes 零点五.
    if (result.startsWith(u'点'))
        result.prepend(u'零');
    if (negative)
        result.prepend(u'负');
    return result;
}

} // namespace bidreview::core
