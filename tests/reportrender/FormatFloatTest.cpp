/*
 * Runs FormatFloat through BindTemplate, one parameterized case per formatting rule. Each value
 * sits in the only row of column Amount and is printed between brackets, so an empty result shows
 * as []. The cases cover padding, zero and missing values printing nothing, rounding from the
 * stored double, and the absence of thousands separators.
 */
#include "ParamNames.h"
#include "reportrender/ReportData.h"
#include "reportrender/TemplateBinder.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::reportrender {

namespace {

struct FormatCase
{
    const char* label;
    QVariant value; // invalid: the column is missing
    int decimals;
    const char* expected;
};
BIDREVIEW_PRINT_CASE_LABEL(FormatCase);

class FormatFloatTest : public ::testing::TestWithParam<FormatCase>
{
};

} // namespace

// Through a template, as users write it: the binder computes from the stored value.
TEST_P(FormatFloatTest, PrintsFixedDecimalsFromTheStoredValue)
{
    const FormatCase& c = GetParam();
    ReportData data;
    data.columns = {u"Amount"_s};
    data.rows = {{c.value}};
    // The lowercase tag shows that column lookup ignores case; for an invalid value the tag
    // instead names a column the data lacks.
    const QString tag = c.value.isValid() ? u"amount"_s : u"Missing"_s;
    const QString text = u"{{#rows}}[{{FormatFloat(%1,%2)}}]{{/rows}}"_s.arg(tag).arg(c.decimals);
    EXPECT_EQ(BindTemplate(text, data), u"["_s + QString::fromUtf8(c.expected) + u"]"_s);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatFloatTest,
    ::testing::Values(FormatCase{"pads to the decimals", 12.5, 2, "12.50"},
                      FormatCase{"zero prints nothing", 0.0, 2, ""},
                      FormatCase{"a half stored below stays down", 2.675, 2, "2.67"},
                      FormatCase{"a missing column prints nothing", QVariant(), 2, ""},
                      FormatCase{"no decimals no point", 3.0, 0, "3"},
                      FormatCase{"an exact half rounds away from zero", -0.125, 2, "-0.13"},
                      FormatCase{"no thousands separators", 1234567.891, 2, "1234567.89"}),
    bidreview::test::NameFromLabel());

} // namespace bidreview::reportrender
