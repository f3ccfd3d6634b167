/*
 * Checks BindTemplate and UnknownTags on a small ReportData of two bidder rows and two variables.
 * The tests cover row sections, value escaping, totals, conditional sections, and the tags left
 * unbound for page numbering.
 */
#include "reportrender/TemplateBinder.h"
#include "core/EngineError.h"
#include "reportrender/ReportData.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::reportrender {

namespace {

ReportData Bidders()
{
    ReportData data;
    data.columns = {u"TBR"_s, u"GCZJ"_s, u"jl_bz"_s};
    // The first row holds characters that need escaping and a two-line value. The second row's
    // jl_bz is null, so sections on that column differ from row to row.
    data.rows = {{u"甲 & <乙>"_s, 100.25, u"（1）、第一行\r\n（2）、第二行"_s}, {u"丙"_s, 200.5, QVariant()}};
    data.variables = {{u"GCMC"_s, u"综合楼 \"一期\""_s}, {u"BZ"_s, QString()}};
    return data;
}

} // namespace

TEST(TemplateBinder, RepeatsRowsWithTheirNumberAndColumnsWhateverTheCase)
{
    // Column names match whatever their case, and RowNo counts from 1.
    EXPECT_EQ(BindTemplate(u"{{#rows}}{{RowNo}}.{{tbr}}={{Gczj}};{{/rows}}"_s, Bidders()),
              u"1.甲 &amp; &lt;乙&gt;=100.25;2.丙=200.5;"_s);
}

TEST(TemplateBinder, EscapesEveryValueInEveryTagFormAndBreaksLines)
{
    const QString bound =
        BindTemplate(u"{{GCMC}}|{{{GCMC}}}|{{&GCMC}}|{{#rows}}{{jl_bz}}{{/rows}}"_s, Bidders());
    // All three tag forms escape the same way, and a CR LF inside a value becomes <br/>.
    EXPECT_EQ(bound, u"综合楼 &quot;一期&quot;|综合楼 &quot;一期&quot;|综合楼 &quot;一期&quot;|"
                     u"（1）、第一行<br/>（2）、第二行"_s);
}

TEST(TemplateBinder, TotalsAndCountComeFromTheRawValues)
{
    // Count is the 2 rows. 100.25 + 200.5 = 300.75, summed from the raw numbers.
    EXPECT_EQ(BindTemplate(u"{{Count}} {{Sum(gczj)}} {{FormatFloat(Sum(GCZJ),2)}}"_s, Bidders()),
              u"2 300.75 300.75"_s);
}

TEST(TemplateBinder, VariablesReachIntoTheRowsAndSectionsShowOnlyPresentValues)
{
    EXPECT_EQ(BindTemplate(u"{{#rows}}{{gcmc}}:{{#jl_bz}}有{{/jl_bz}}{{^jl_bz}}无{{/jl_bz}};{{/rows}}"_s,
                           Bidders()),
              u"综合楼 &quot;一期&quot;:有;综合楼 &quot;一期&quot;:无;"_s);
}

TEST(TemplateBinder, PageNumbersAreLeftForThePageHeaderAndFooter)
{
    EXPECT_EQ(BindTemplate(u"第 {{Page}} 页 共 {{Pages}} 页"_s, Bidders()),
              u"第 {{Page}} 页 共 {{Pages}} 页"_s);
}

// A value is what it says: a project named "工程{{Pages}}" is never numbered by the page header.
TEST(TemplateBinder, ValuesThatLookLikeTagsStayText)
{
    ReportData data = Bidders();
    data.variables = {{u"GCMC"_s, u"工程{{Pages}}"_s}};
    const QString bound = BindTemplate(u"{{GCMC}} 共 {{Pages}} 页"_s, data);
    // Braces inside a value become character references, so the bound text holds exactly one
    // {{Pages}}, the template's own.
    EXPECT_EQ(bound, u"工程&#123;&#123;Pages&#125;&#125; 共 {{Pages}} 页"_s);
    EXPECT_EQ(bound.count(u"{{Pages}}"_s), 1);
}

TEST(TemplateBinder, UnknownTagsAreNamedAndUnpairedSectionsRefused)
{
    EXPECT_EQ(
        UnknownTags(u"{{TBR}} {{XMBM}} {{FormatFloat(YSZJ,2)}} {{Sum(GCZJ)}} {{#rows}}{{/rows}} {{Page}}"_s,
                    Bidders()),
        (QStringList{u"XMBM"_s, u"FormatFloat(YSZJ,2)"_s}));
    // A section that is opened and never closed throws rather than binding.
    EXPECT_THROW(BindTemplate(u"{{#rows}}<tr>"_s, Bidders()), core::EngineError);
}

} // namespace bidreview::reportrender
