#include "reportrender/ReportExport.h"
#include "ReportTestSupport.h"
#include "ZipEntries.h"
#include "core/FileError.h"
#include "reportrender/ReportBuilder.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::reportrender {

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kTitle = u"<h1 align=\"center\">不合理报价偏差明细表</h1><p>工程名称：{{GCMC}}</p>"_s;

} // namespace

TEST(ReportExport, PdfHasEveryPageAndEmbedsTheFirstChineseFontOfTheTemplates)
{
    QTemporaryDir dir;
    const auto document = LayOutReport(test::BillItemsTemplate(kTitle), test::BillItems(110), u"明细"_s);
    const QString path = dir.filePath(u"4 明细.pdf"_s);
    WritePdf(*document, path);
    const QByteArray pdf = ReadAll(path);
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.contains(QByteArray("/Count ").append(QByteArray::number(document->pageCount()))));
    EXPECT_GE(document->pageCount(), 3);
    // Text, not pictures of text: the font is embedded with its character map.
    EXPECT_TRUE(pdf.contains("WenQuanYiMicroHei"));
    EXPECT_TRUE(pdf.contains("/ToUnicode"));
}

TEST(ReportExport, WorkbookKeepsTitleHeaderNumbersAndCodesAsTheyArePrinted)
{
    QTemporaryDir dir;
    const auto document = LayOutReport(test::BillItemsTemplate(kTitle), test::BillItems(3), u"明细"_s);
    const QString path = dir.filePath(u"4 明细.xlsx"_s);
    WriteXlsx(*document, path);
    const QMap<QString, QByteArray> entries = bidreview::test::ZipEntries(ReadAll(path));
    const QString sheet = QString::fromUtf8(entries.value(u"xl/worksheets/sheet1.xml"_s));
    // Written row by row, a sheet keeps its texts in its cells rather than in a table of shared strings.
    const QString strings = sheet + QString::fromUtf8(entries.value(u"xl/sharedStrings.xml"_s));
    const QString workbook = QString::fromUtf8(entries.value(u"xl/workbook.xml"_s));
    ASSERT_FALSE(sheet.isEmpty());
    EXPECT_TRUE(sheet.contains(u"<mergeCell ref=\"A1:C1\"/>"_s)) << "title across the table";
    EXPECT_TRUE(strings.contains(u"不合理报价偏差明细表"_s));
    EXPECT_TRUE(strings.contains(u"工程名称：综合楼工程"_s));
    EXPECT_TRUE(strings.contains(u"010101001001"_s)) << "item codes stay text with their leading zero";
    EXPECT_TRUE(sheet.contains(u"<v>37.5</v>"_s)) << "amounts are numbers";
    EXPECT_TRUE(workbook.contains(u"_xlnm.Print_Titles"_s)) << "header row repeated on printed pages";
    EXPECT_TRUE(QString::fromUtf8(entries.value(u"xl/styles.xml"_s)).contains(u"<b/>"_s));
    EXPECT_TRUE(sheet.contains(u"<col "_s));
    EXPECT_FALSE(QFile::exists(path + u".partial"_s));
}

TEST(ReportExport, AWorkbookOfALongTableHasEveryRowInOrder)
{
    QTemporaryDir dir;
    const int rows = 300;
    const auto document = LayOutReport(test::BillItemsTemplate(kTitle), test::BillItems(rows), u"明细"_s);
    const QString path = dir.filePath(u"4 明细.xlsx"_s);
    WriteXlsx(*document, path);
    const QString sheet =
        QString::fromUtf8(bidreview::test::ZipEntries(ReadAll(path)).value(u"xl/worksheets/sheet1.xml"_s));
    EXPECT_EQ(sheet.count(u"<row "_s), 2 + 1 + rows + 1) << "title, project, header, rows, signature";
    qsizetype at = 0;
    for (const QVariantList& row : test::BillItems(rows).rows) {
        at = sheet.indexOf(row.first().toString(), at);
        ASSERT_GE(at, 0) << row.first().toString().toStdString();
    }
}

TEST(ReportExport, HtmlIsTheBoundPageWithoutHeaderAndFooter)
{
    QTemporaryDir dir;
    const auto document = LayOutReport(test::BillItemsTemplate(kTitle), test::BillItems(2), u"明细"_s);
    const QString path = dir.filePath(u"4 明细.html"_s);
    WriteHtml(*document, path);
    const QString html = QString::fromUtf8(ReadAll(path));
    EXPECT_TRUE(html.contains(u"挖一般土方 第2项"_s));
    EXPECT_FALSE(html.contains(u"{{"_s));
    EXPECT_FALSE(html.contains(u"<footer"_s));
}

TEST(ReportExport, AFileThatCannotBeWrittenIsNamed)
{
    QTemporaryDir dir;
    const auto document = LayOutReport(test::BillItemsTemplate(), test::BillItems(2), u"明细"_s);
    const QString path = dir.filePath(u"没有的目录/明细.pdf"_s);
    try {
        WritePdf(*document, path);
        FAIL() << "no error";
    } catch (const core::FileError& e) {
        EXPECT_EQ(e.path(), path);
    }
}

} // namespace bidreview::reportrender
