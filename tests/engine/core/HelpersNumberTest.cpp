/*
 * Table-driven tests pin down the number helpers: FloatText's 15-significant-digit text and its
 * switch to exponent form, rounding by RoundDecimals and FormatDecimals, DropPercentText, the
 * strict and plain float parsers, ParseInt with the two character tests, and ChineseNumber. Each
 * test walks a local Case array and streams the input into the failure message, so a failing row
 * shows which input broke.
 */
#include "core/ChineseNumber.h"
#include "core/NumberParse.h"
#include "core/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace bidreview::core;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

} // namespace

TEST(HelpersNumberText, FloatTextKeepsFifteenDigitsAndSwitchesNotationAtTheLimits)
{
    struct Case
    {
        double value;
        const char* text;
    };
    // Only 15 significant digits are kept, so 0.1 + 0.2, stored as 0.30000000000000004, shows as
    // 0.3. The cut can also reach the limit: 999999999999999.9 becomes 1000000000000000 at 15
    // digits and is then written 1E15. Negative zero prints as plain 0. The exponent uses an
    // uppercase E with no plus sign and no padding, and 5e-324 is the smallest positive double.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {-1.5, "-1.5"},
        {100, "100"},
        {12.3, "12.3"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-2.0 / 3, "-0.666666666666667"},
        {1234567.891, "1234567.891"},
        // Upper limit: fixed below 1E15, also for values that only reach it by the 15-digit cut.
        {1e14, "100000000000000"},
        {999999999999999, "999999999999999"},
        {1e15, "1E15"},
        {-1e15, "-1E15"},
        {999999999999999.9, "1E15"},
        {1234567890123456, "1.23456789012346E15"},
        {1.5e20, "1.5E20"},
        {1.7976931348623157e308, "1.79769313486232E308"},
        // Lower limit: fixed from 0.00001 on.
        {0.0001, "0.0001"},
        {0.00001, "0.00001"},
        {-0.00001, "-0.00001"},
        {0.0000123, "0.0000123"},
        {0.000009999999999999999, "0.00001"},
        {0.0000099, "9.9E-6"},
        {0.0000015, "1.5E-6"},
        {-0.0000015, "-1.5E-6"},
        {1e-300, "1E-300"},
        {5e-324, "4.94065645841247E-324"},
        {std::nan(""), "NAN"},
        {kInfinity, "INF"},
        {-kInfinity, "-INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatText(c.value), QLatin1String(c.text)) << c.text;
}

TEST(HelpersNumberText, RoundDecimalsRoundsHalfAwayOnTheFifteenDigitText)
{
    struct Case
    {
        double value;
        int decimals;
        double expected;
    };
    // 2.675 is stored slightly below 2.675, yet it gives 2.68, because rounding works on the
    // 15-digit text, where the value reads 2.675, and halves go away from zero. A negative
    // decimals count acts as 0, so 2.5 at -1 gives 3.
    const Case cases[] = {
        {2.675, 2, 2.68},    {-2.675, 2, -2.68},  {0.4, 0, 0},
        {0.5, 0, 1},         {-0.5, 0, -1},       {2.5, 0, 3},
        {1.005, 2, 1.01},    {0.285, 2, 0.29},    {9.995, 2, 10},
        {-9.995, 2, -10},    {123.456, 0, 123},   {12345678.905, 2, 12345678.91},
        {0.1 + 0.2, 1, 0.3}, {1.23456, 3, 1.235}, {1.2, 5, 1.2},
        {0.004, 2, 0},       {1e20, 2, 1e20},     {999999999999999.5, 0, 1e15},
        {2.5, -1, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundDecimals(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
    // EXPECT_EQ alone would pass a result of -0.0, because -0.0 == 0.0, so the sign bit is checked
    // separately.
    EXPECT_FALSE(std::signbit(RoundDecimals(-0.004, 2))) << "a negative value rounded away is plain 0";
    // NaN passes through, and isnan is used because NaN never compares equal to itself.
    EXPECT_TRUE(std::isnan(RoundDecimals(std::nan(""), 2)));
}

TEST(HelpersNumberText, FormatDecimalsRoundsTheExactStoredValue)
{
    struct Case
    {
        int decimals;
        double value;
        bool keepZero;
        const char* text;
    };
    // Unlike RoundDecimals, these round the exact binary value. 2.675 and 1.005 are stored just
    // below the half, so they give 2.67 and 1.00, while 0.125 and 0.375 are exact halves and round
    // away, to 0.13 and 0.38. A zero input, signed or not, gives an empty text unless keepZero is
    // set. A result that rounds to zero, like -0.001, has no sign.
    const Case cases[] = {
        {2, 2.675, false, "2.67"},
        {2, -2.675, false, "-2.67"},
        {0, 1.5, false, "2"},
        {0, 2.5, false, "3"},
        {0, -1.5, false, "-2"},
        {2, 0.125, false, "0.13"},
        {2, 0.375, false, "0.38"},
        {2, 1.005, false, "1.00"},
        {1, 0.05, false, "0.1"},
        {2, 12345678.905, false, "12345678.90"},
        {3, 1234.5, false, "1234.500"},
        {2, 9.999, false, "10.00"},
        {2, -9.999, false, "-10.00"},
        {0, 0.4, false, "0"},
        {2, 0.001, false, "0.00"},
        {2, -0.001, false, "0.00"},
        {2, 1e20, false, "100000000000000000000.00"},
        {4, 5e-324, false, "0.0000"},
        {2, 0, false, ""},
        {2, -0.0, false, ""},
        {2, 0, true, "0.00"},
        {0, 0, true, "0"},
        {2, -0.0, true, "0.00"},
        {-1, 2.5, false, "3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDecimals(c.decimals, c.value, c.keepZero), QLatin1String(c.text))
            << c.decimals << " " << c.value << " " << c.keepZero;
}

TEST(HelpersNumberText, DropPercentTextIsHowFarTheBidLiesBelow)
{
    struct Case
    {
        double bidder;
        double control;
        const char* text;
    };
    // The text is (control − bidder) / control × 100 written with FloatText's digits, so 1 against
    // 3 gives 66.6666666666667. A bid at or above the control, or a zero control, gives 0. A
    // negative bid goes past 100: -50 against 100 gives 150.
    const Case cases[] = {
        {90, 100, "10"},
        {100, 100, "0"},
        {110, 100, "0"},
        {50, 0, "0"},
        {0, 100, "100"},
        {87.7, 100, "12.3"},
        {1, 3, "66.6666666666667"},
        {-50, 100, "150"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropPercentText(c.bidder, c.control), QLatin1String(c.text))
            << c.bidder << " " << c.control;
}

TEST(HelpersNumberParse, ParseFloatTakesOnlyItsCharacters)
{
    struct Case
    {
        const char16_t* text;
        double strict;
        double plain;
    };
    // Strict parsing accepts an uppercase E exponent and a leading plus sign, and plain parsing
    // gives 0 for both. Both give 0 for any other character, such as blanks, a comma, a lowercase
    // e, a full-width digit or a unit suffix, and for an out-of-range exponent such as 1E400. A
    // lone point, sign or E is also 0, while .5, 5. and leading zeros are read. A failed parse
    // therefore cannot be told apart from a real 0 by its value.
    const Case cases[] = {
        {u"1E3", 1000, 0},
        {u"1e3", 0, 0},
        {u" 5", 0, 0},
        {u"5 ", 0, 0},
        {u"1,000", 0, 0},
        {u"", 0, 0},
        {u"-1.5", -1.5, -1.5},
        {u"+2", 2, 0},
        {u".5", 0.5, 0.5},
        {u"5.", 5, 5},
        {u"1E-2", 0.01, 0},
        {u"1E+2", 100, 0},
        {u"1-2", 0, 0},
        {u"E", 0, 0},
        {u".", 0, 0},
        {u"-", 0, 0},
        {u"1E", 0, 0},
        {u"1E400", 0, 0},
        {u"--1", 0, 0},
        {u"1.2.3", 0, 0},
        {u"１", 0, 0},
        {u"12.5元", 0, 0},
        {u"0012.50", 12.5, 12.5},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(ParseFloat(text), c.strict) << text.toStdString();
        EXPECT_EQ(ParseFloatPlain(text), c.plain) << text.toStdString();
    }
}

TEST(HelpersNumberParse, ParseIntAndTheCharacterTests)
{
    struct Case
    {
        const char16_t* text;
        int value;
        bool number;
        bool integer;
    };
    // ParseInt reads only unsigned decimal digits: -5 and +5 give 0, and so does 99999999999,
    // which overflows int, while 2147483647, the int maximum, is read. The two character tests
    // check which characters occur, not their order: the empty text counts as a number, "--"
    // passes both tests, 1E3 is a number but not an integer, and non-ASCII digits fail both.
    const Case cases[] = {
        {u"", 0, true, false},
        {u"42", 42, true, true},
        {u"007", 7, true, true},
        {u"-5", 0, true, true},
        {u"+5", 0, true, false},
        {u" 5", 0, false, false},
        {u"1.0", 0, true, false},
        {u"1E3", 0, true, false},
        {u"1e3", 0, false, false},
        {u"--", 0, true, true},
        {u"2147483647", 2147483647, true, true},
        {u"99999999999", 0, true, true},
        {u"٣", 0, false, false},
        {u"１", 0, false, false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(ParseInt(text), c.value) << text.toStdString();
        EXPECT_EQ(IsNumberText(text), c.number) << text.toStdString();
        EXPECT_EQ(IsIntegerText(text), c.integer) << text.toStdString();
    }
}

TEST(HelpersChineseNumber, ReadsValuesInChineseNumerals)
{
    struct Case
    {
        double value;
        const char16_t* text;
    };
    // Digits are grouped by four under 万, 亿 and 兆. A run of skipped zeros inside the number
    // becomes one 零, as in 105 and 100010000. A leading 十 drops its 一, but an inner one keeps it:
    // 110 gives 一百一十. The fraction is read digit by digit after 点, and 负 marks a negative. 12e15
    // is 12000 兆, of which only the lower four digits, 2000, remain.
    const Case cases[] = {
        {1, u"一"},
        {3, u"三"},
        {10, u"十"},
        {11, u"十一"},
        {12, u"十二"},
        {15, u"十五"},
        {20, u"二十"},
        {105, u"一百零五"},
        {110, u"一百一十"},
        {1001, u"一千零一"},
        {1010, u"一千零一十"},
        {1050, u"一千零五十"},
        {10000, u"一万"},
        {100005, u"十万零五"},
        {100010, u"十万零一十"},
        {12345678, u"一千二百三十四万五千六百七十八"},
        {10000001, u"一千万零一"},
        {100000000, u"一亿"},
        {100000001, u"一亿零一"},
        {100010000, u"一亿零一万"},
        {1e12, u"一兆"},
        {1e15, u"一千兆"},
        {0, u"零"},
        {0.5, u"零点五"},
        {0.05, u"零点零五"},
        {1.5, u"一点五"},
        {10.5, u"十点五"},
        {-3, u"负三"},
        {-0.5, u"负零点五"},
        {-10, u"负十"},
        {0.000001, u"零点零零零零零一"},
        // Groups above 兆 are dropped.
        {1e16, u"零"},
        {12e15, u"二千兆"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChineseNumber(c.value), QString::fromUtf16(c.text)) << c.value;
}
