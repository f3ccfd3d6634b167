/*
 * Checks that LayOutReport refuses templates nested too deeply, and a header the page cannot hold,
 * with an EngineError that names the template. The same constructs placed side by side, or kept
 * within the limit, still lay out. Each case places its markup before the bill-items table.
 */
#include "reportrender/TemplateLimits.h"
#include "ReportTestSupport.h"
#include "core/EngineError.h"
#include "reportrender/ReportBuilder.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::reportrender {

namespace {

QString Repeated(const QString& open, const QString& middle, const QString& close, int times)
{
    // Nests times deep. For example, times 3 gives three opening tags, then the middle text, then
    // three closing tags.
    return open.repeated(times) + middle + close.repeated(times);
}

struct LimitCase
{
    const char* label;
    QString body;    // put before the template's own table
    QString refusal; // a part of the message; empty: the template is laid out
};

void PrintTo(const LimitCase& limitCase, std::ostream* out)
{
    *out << limitCase.label;
}

class TemplateLimitsTest : public testing::TestWithParam<LimitCase>
{
};

} // namespace

TEST_P(TemplateLimitsTest, TemplatesNestedBeyondTheLimitsAreRefusedByName)
{
    const LimitCase& limitCase = GetParam();
    const QString text = test::BillItemsTemplate(limitCase.body);
    if (limitCase.refusal.isEmpty()) {
        EXPECT_GE(LayOutReport(text, test::BillItems(3), u"明细"_s)->pageCount(), 1);
        return;
    }
    try {
        LayOutReport(text, test::BillItems(3), u"明细"_s);
        ADD_FAILURE() << "laid out";
    } catch (const core::EngineError& error) {
        EXPECT_TRUE(error.message().contains(u"模板“明细”"_s)) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(limitCase.refusal)) << error.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Nesting, TemplateLimitsTest,
    testing::Values(
        LimitCase{"TablesInTablesUpToTheLimit",
                  Repeated(u"<table><tr><td>"_s, u"格"_s, u"</td></tr></table>"_s, kMaxNestedTables - 1),
                  {}},
        LimitCase{"TwentyTablesInTables",
                  Repeated(u"<table><tr><td>"_s, u"格"_s, u"</td></tr></table>"_s, 20), u"表格嵌套超过"_s},
        LimitCase{"FortyDivsInDivs", Repeated(u"<div>"_s, u"段"_s, u"</div>"_s, 40), u"div"_s},
        LimitCase{"ClosedDivsOneAfterTheOther", u"<div>段</div>"_s.repeated(40), {}},
        LimitCase{"RowsInsideRows", u"{{#rows}}{{#rows}}{{XMBM}}{{/rows}}{{/rows}}"_s, u"{{#rows}}"_s},
        LimitCase{"NineSectionsInSections", Repeated(u"{{#GCMC}}"_s, u"名"_s, u"{{/GCMC}}"_s, 9), u"区段"_s},
        LimitCase{"SectionsOneAfterTheOther", u"{{#GCMC}}名{{/GCMC}}"_s.repeated(20), {}}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.label); });

// A header taller than the page's body would add pages forever.
TEST(TemplateLimits, AHeaderThePageCannotHoldStopsWithTheTemplatesName)
{
    QString text = test::BillItemsTemplate();
    // Margins of 130 mm at top and bottom leave an A4 page, which is 297 mm high, only 37 mm of
    // body, too little for a 200 pt header cell.
    text.replace(u"margins=20 15 20 15"_s, u"margins=130 15 130 15"_s)
        .replace(u"<th>项目编码</th>"_s, u"<th style=\"font-size: 200pt\">项目编码</th>"_s);
    try {
        LayOutReport(text, test::BillItems(30), u"明细"_s);
        ADD_FAILURE() << "laid out";
    } catch (const core::EngineError& error) {
        EXPECT_EQ(error.message(), u"模板“明细”的页面放不下表头。请减小页边距、表头或字号。"_s);
    }
}

} // namespace bidreview::reportrender
