#include "reportrender/FastRows.h"
#include "PageTexts.h"
#include "ReportTestSupport.h"
#include "core/HomeFolder.h"
#include "core/ReportTemplateFiles.h"
#include "reportrender/ReportBuilder.h"
#include "reportrender/ReportTemplate.h"
#include "reportrender/TemplateBinder.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::reportrender {

namespace {

// The row numbers (the RowNo column) a page shows, in order.
QStringList RowNumbers(const ReportDocument& document, int page)
{
    static const QRegularExpression number(u"^\\d+$"_s);
    return test::PageTexts(document, page).filter(number);
}

// Rows for every column a template names: numbers where it formats them, texts of every length otherwise
// (short, wrapping over lines, broken into lines), so the rows take many heights.
ReportData RowsFor(const QString& text, int count)
{
    static const QRegularExpression formatted(u"FormatFloat\\(\\s*(?:Sum\\()?(\\w+)"_s);
    static const QRegularExpression name(u"^\\w+$"_s);
    QSet<QString> numbers;
    for (auto it = formatted.globalMatch(text); it.hasNext();)
        numbers.insert(it.next().captured(1));
    ReportData data;
    for (const QString& tag : TagsOf(text).values + QStringList(numbers.values()))
        if (name.match(tag).hasMatch() && !data.columns.contains(tag) && tag != u"RowNo"_s &&
            tag != u"Count"_s && tag != u"Date"_s && tag != u"Page"_s && tag != u"Pages"_s)
            data.columns << tag;
    for (int r = 1; r <= count; ++r) {
        QVariantList row;
        for (const QString& column : data.columns) {
            if (numbers.contains(column))
                row << 1234.5 * r;
            else if (r % 7 == 0)
                row << u"综合楼->建筑工程->土石方工程->010101001001 平整场地 修改数量 100 为 120，"_s
                           .repeated(1 + r % 3);
            else if (r % 5 == 0)
                row << u"第一行\n（2）、第二行 & <三>\n第三行"_s;
            else
                row << u"单位%1"_s.arg(r);
        }
        data.rows << row;
    }
    data.variables.insert(u"GCMC"_s, u"综合楼工程"_s);
    data.variables.insert(u"Date"_s, u"2026-12-14"_s);
    return data;
}

// The same cells with an attribute that changes nothing printed, so no row is painted from its texts.
QString AsHtmlOnly(QString text)
{
    return text.replace(u"<td"_s, u"<td class=\"html\""_s);
}

bool HasFastRows(const ReportDocument& document)
{
    for (const LaidOutPiece& piece : document.pieces())
        if (piece.fast)
            return true;
    return false;
}

} // namespace

// Painted from their texts, the rows of every built-in template break over the pages where QTextDocument
// breaks them.
TEST(FastRows, EveryBuiltInTableBreaksOverPagesAsLaidOutAsHtml)
{
    QTemporaryDir dir;
    const core::HomeFolder home(dir.path());
    ASSERT_TRUE(core::WriteDefaultReportTemplates(home));
    for (const QString& name : core::DefaultReportTemplateNames()) {
        SCOPED_TRACE(name.toStdString());
        const QString text = ReadReportTemplate(core::ReportTemplatePath(home, name));
        const ReportData data = RowsFor(text, 150);
        const auto fast = LayOutReport(text, data, name);
        const auto html = LayOutReport(AsHtmlOnly(text), data, name);
        EXPECT_TRUE(HasFastRows(*fast));
        EXPECT_FALSE(HasFastRows(*html));
        ASSERT_EQ(fast->pageCount(), html->pageCount());
        EXPECT_GE(fast->pageCount(), 3);
        for (int page = 0; page < fast->pageCount(); ++page)
            EXPECT_EQ(RowNumbers(*fast, page), RowNumbers(*html, page)) << "page " << page + 1;
    }
}

// A row of one cell over many pages is cut between its lines, as QTextDocument cuts it.
TEST(FastRows, ARowLongerThanAPageIsCutBetweenLinesAsLaidOutAsHtml)
{
    ReportData data = test::BillItems(6);
    QString lines;
    for (int i = 0; i < 400; ++i)
        lines +=
            u"（%1）、综合楼->建筑工程->土石方工程->010101001001 平整场地 修改数量 100 为 120\n"_s.arg(i);
    data.rows[2][1] = lines;
    const auto fast = LayOutReport(test::BillItemsTemplate(), data, u"明细"_s);
    const auto html = LayOutReport(AsHtmlOnly(test::BillItemsTemplate()), data, u"明细"_s);
    ASSERT_TRUE(HasFastRows(*fast));
    ASSERT_EQ(fast->pageCount(), html->pageCount());
    EXPECT_GE(fast->pageCount(), 5);
    for (int page = 0; page < fast->pageCount(); ++page)
        EXPECT_EQ(RowNumbers(*fast, page), RowNumbers(*html, page)) << "page " << page + 1;
}

// A table whose cells carry markup of their own is laid out as HTML, every row once.
TEST(FastRows, ATableWithMarkupInItsCellsIsLaidOutAsHtml)
{
    QString text = test::BillItemsTemplate();
    text.replace(u"<td>{{XMMC}}</td>"_s, u"<td><i>{{XMMC}}</i></td>"_s);
    const auto document = LayOutReport(text, test::BillItems(100), u"明细"_s);
    EXPECT_FALSE(HasFastRows(*document));
    EXPECT_TRUE(document->plainText().contains(u"挖一般土方 第100项"_s));
}

} // namespace bidreview::reportrender
