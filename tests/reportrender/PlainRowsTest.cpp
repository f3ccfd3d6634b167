/*
 * Checks which table rows ParsePlainRow accepts for painting from plain texts and which it leaves
 * to HTML layout. Each case gives a row's HTML and the cell texts expected. An empty list means
 * the row must be refused. For an accepted row, the HTML from SampleRowHtml must parse back with
 * the same alignment and bold for every cell.
 */
#include "reportrender/PlainRows.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::reportrender {

namespace {

struct RowCase
{
    const char* label;
    QString html;
    QStringList texts; // none: the row is laid out as HTML
};

// Lets gtest print a failing case by its label.
void PrintTo(const RowCase& rowCase, std::ostream* out)
{
    *out << rowCase.label;
}

class PlainRowsTest : public testing::TestWithParam<RowCase>
{
};

// A <br/> inside a cell comes back as a Unicode line separator, not a newline.
const QString kBreak(QChar::LineSeparator);

} // namespace

TEST_P(PlainRowsTest, OnlyRowsOfPlainTextCellsArePaintedFromTheirTexts)
{
    const RowCase& rowCase = GetParam();
    const std::optional<PlainRow> row = ParsePlainRow(rowCase.html);
    // An empty expected list stands for refusal, so no case can expect an accepted row with zero
    // cells.
    ASSERT_EQ(row.has_value(), !rowCase.texts.isEmpty());
    if (!row)
        return;
    QStringList texts;
    for (const PlainCell& cell : *row)
        texts << cell.text;
    EXPECT_EQ(texts, rowCase.texts);
    // Its sample is the same row again.
    const std::optional<PlainRow> again = ParsePlainRow(SampleRowHtml(*row));
    ASSERT_TRUE(again.has_value());
    // Only align and bold are compared between the row and its sample, not the texts.
    for (qsizetype c = 0; c < row->size(); ++c) {
        EXPECT_EQ(again->at(c).align, row->at(c).align);
        EXPECT_EQ(again->at(c).bold, row->at(c).bold);
    }
}

// Accepted rows have indentation around cells, <br/> with the five escapes, collapsible spaces, or
// bold around a whole cell. Rows are refused for colspan, a class, row attributes, inline markup,
// bold around part of a cell, a th cell, another entity, or no row at all.
INSTANTIATE_TEST_SUITE_P(
    Rows, PlainRowsTest,
    testing::Values(
        RowCase{
            "TemplateRowWithItsIndentation",
            u"<tr>\n      <td align=\"center\">1</td>\n      <td>投标单位1</td>\n      <td align=\"right\">12.50</td>\n    </tr>\n  "_s,
            {u"1"_s, u"投标单位1"_s, u"12.50"_s}},
        RowCase{
            "LineBreaksAndEscapedValues",
            u"<tr><td>修改数量：<br/>（1）、A&amp;B &lt;2&gt; &quot;x&quot; &#39;y&#39;</td><td></td></tr>"_s,
            {u"修改数量："_s + kBreak + u"（1）、A&B <2> \"x\" 'y'"_s, QString()}},
        RowCase{"SpacesCollapseAsInHtml",
                u"<tr><td>  挖一般土方 \n  第1项 </td></tr>"_s,
                {u"挖一般土方 第1项"_s}},
        RowCase{
            "BoldAroundAllOfACell", u"<tr><td align=\"right\"><b>1250.50</b></td></tr>"_s, {u"1250.50"_s}},
        RowCase{"ASpannedCell", u"<tr><td colspan=\"11\">合计</td><td>1</td></tr>"_s, {}},
        RowCase{"AStyledCell", u"<tr><td class=\"note\">备注</td></tr>"_s, {}},
        RowCase{"ARowWithAttributes", u"<tr bgcolor=\"#eeeeee\"><td>1</td></tr>"_s, {}},
        RowCase{"MarkupInsideACell", u"<tr><td><i>斜体</i></td></tr>"_s, {}},
        RowCase{"BoldAroundPartOfACell", u"<tr><td><b>合计</b> 12 项</td></tr>"_s, {}},
        RowCase{"AHeaderCellInTheBody", u"<tr><th>项目</th></tr>"_s, {}},
        RowCase{"AnEntityNoValueMakes", u"<tr><td>&copy; 2026</td></tr>"_s, {}},
        RowCase{"NoRowAtAll", u"<p>签字</p>"_s, {}}),
    [](const testing::TestParamInfo<RowCase>& info) { return std::string(info.param.label); });

} // namespace bidreview::reportrender
