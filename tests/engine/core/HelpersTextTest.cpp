/*
 * Checks three text helpers: the yes and boolean readers together with BoolText, ParseDateTime's
 * year-month-day reading and its fall-back to the current time, and StripEnumeration's removal of
 * leading list markers and spaces. Each test runs a Case table and labels a failure with its
 * input.
 */
#include "core/DateText.h"
#include "core/StripEnumeration.h"
#include "core/YesNo.h"

#include <gtest/gtest.h>

using namespace bidreview::core;

TEST(HelpersYesNo, YesTextsAndBooleanTexts)
{
    struct Case
    {
        const char16_t* text;
        bool yes;
        bool flag;
    };
    // IsYes also accepts 是, which ParseBool refuses, and both accept -1 and True in any letter
    // case. Matching is exact, so " True", 1 and yes fail both.
    const Case cases[] = {
        {u"-1", true, true},  {u"True", true, true}, {u"true", true, true},    {u"TRUE", true, true},
        {u"是", true, false}, {u"否", false, false}, {u"False", false, false}, {u"1", false, false},
        {u"0", false, false}, {u"", false, false},   {u" True", false, false}, {u"yes", false, false},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(IsYes(text), c.yes) << text.toStdString();
        EXPECT_EQ(ParseBool(text), c.flag) << text.toStdString();
    }
    EXPECT_EQ(BoolText(true), u"True");
    EXPECT_EQ(BoolText(false), u"False");
    // BoolText's output must read back through ParseBool, which keeps the writer and the reader in
    // step.
    EXPECT_TRUE(ParseBool(BoolText(true)));
    EXPECT_FALSE(ParseBool(BoolText(false)));
}

TEST(HelpersDateText, ReadsYearMonthDayWhateverTheLocale)
{
    const QDate may1(2009, 5, 1);
    struct Case
    {
        const char* text;
        QDateTime expected;
    };
    // Slashes and dashes both separate the parts, months and days may have one digit, the time is
    // optional down to milliseconds, and blanks at the ends are dropped. 2024-2-29 checks a leap
    // day.
    const Case cases[] = {
        {"2009/5/1", QDateTime(may1, QTime(0, 0))},
        {"2009-05-01", QDateTime(may1, QTime(0, 0))},
        {"2009/05/01 08:30", QDateTime(may1, QTime(8, 30))},
        {"2009-5-1 8:30:15", QDateTime(may1, QTime(8, 30, 15))},
        {"2009-5-1 23:59:59.250", QDateTime(may1, QTime(23, 59, 59, 250))},
        {" 2009-5-1 ", QDateTime(may1, QTime(0, 0))},
        {"2024-2-29", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseDateTime(QLatin1String(c.text)), c.expected) << c.text;

    // No date at all, or an impossible one: the current time.
    for (const char* text : {"", "no date", "2009-2-30", "2009-13-1", "1.5.2009", "2009-5-1 25:00"}) {
        // A failed read has no fixed expected value, so the result is bracketed between clock
        // readings taken just before and just after the call.
        const QDateTime before = QDateTime::currentDateTime();
        const QDateTime read = ParseDateTime(QLatin1String(text));
        const QDateTime after = QDateTime::currentDateTime();
        EXPECT_TRUE(read >= before && read <= after) << text;
    }
}

TEST(HelpersStripEnumeration, RemovesOnlyRealMarkers)
{
    struct Case
    {
        const char16_t* text;
        const char16_t* expected;
    };
    // A marker is digits, or one ASCII letter inside a full-width opening bracket, followed by a
    // closing mark and an optional 、. The brackets need not match, so (5} and (3、 both count. A
    // blank between the digits and the closer, a period, Chinese numerals or an empty bracket
    // leave the text unchanged.
    const Case cases[] = {
        // Markers that go.
        {u"1、钢筋", u"钢筋"},
        {u"12)钢筋", u"钢筋"},
        {u"(3)钢筋", u"钢筋"},
        {u"<4>钢筋", u"钢筋"},
        {u"(5}钢筋", u"钢筋"},
        {u"6）钢筋", u"钢筋"},
        {u"(7)、钢筋", u"钢筋"},
        {u"（8）钢筋", u"钢筋"},
        {u"（a）钢筋", u"钢筋"},
        {u"(12)、钢筋", u"钢筋"},
        {u"(3、钢筋", u"钢筋"},
        {u"1)、钢筋", u"钢筋"},
        // Texts that stay.
        {u"1.钢筋", u"1.钢筋"},
        {u"（一）钢筋", u"（一）钢筋"},
        {u"()钢筋", u"()钢筋"},
        {u"a)钢筋", u"a)钢筋"},
        {u"<>钢筋", u"<>钢筋"},
        {u"(a)钢筋", u"(a)钢筋"},
        {u"123", u"123"},
        {u"(12", u"(12"},
        {u"（ab", u"（ab"},
        {u"钢筋1、", u"钢筋1、"},
        {u"C30混凝土", u"C30混凝土"},
        {u"", u""},
        // Ideographic spaces go everywhere, blanks only at the ends; text after the marker is kept as is.
        {u"　1、钢　筋　", u"钢筋"},
        {u" \t2)钢筋 ", u"钢筋"},
        {u"1、 钢筋", u" 钢筋"},
        {u"1、", u""},
        {u"3 、钢筋", u"3 、钢筋"},
        // After "（": an ASCII ")" closes and the scan goes on; "）" closes for good; other
        // non-ASCII characters stop it.
        {u"（1)2)钢筋", u"钢筋"},
        {u"（1)钢筋)", u"钢筋)"},
        {u"（8）)钢筋", u")钢筋"},
        {u"1）、钢筋", u"、钢筋"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(StripEnumeration(text), QString::fromUtf16(c.expected)) << text.toStdString();
    }
}
