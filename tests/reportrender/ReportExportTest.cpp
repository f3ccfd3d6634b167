/*
 * Checks the three exports of a laid-out report. WritePdf, WriteXlsx and WriteHtml each take a
 * document from LayOutReport, built from the shared bill-items template and data. The file each
 * writes is read back as bytes, or as zip entries for a workbook. The workbook checks look for the
 * exact XML a spreadsheet program reads: merged title cells, print titles, frozen panes, page
 * set-up, column widths and row heights. A write that fails must throw a FileError naming its
 * path.
 */
#include "reportrender/ReportExport.h"
#include "ParamNames.h"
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

// A missing or unreadable file gives an empty array, so a failed export shows up as a failed
// content check.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Goes before the table in place of the default text; {{GCMC}} is the variable BillItems sets.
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
    // The page tree's /Count must equal the document's page count, so every laid-out page reached
    // the file.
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
    // No .partial file is left beside the workbook once writing has finished.
    EXPECT_FALSE(QFile::exists(path + u".partial"_s));
}

// A page set-up a template states, and what a spreadsheet program must read back from the workbook.
struct PrintedSheet
{
    const char* label;
    QString page;        // the template's page meta
    QString pageSetup;   // the sheet's <pageSetup> attributes
    QString pageMargins; // the sheet's <pageMargins> attributes (inches)
};
BIDREVIEW_PRINT_CASE_LABEL(PrintedSheet);

class ReportWorkbookPrinting : public ::testing::TestWithParam<PrintedSheet>
{
};

TEST_P(ReportWorkbookPrinting, ReadsBackThePageSetUpOfTheTemplate)
{
    const PrintedSheet& c = GetParam();
    QString html = test::BillItemsTemplate(kTitle);
    // The case's page meta replaces the template's own, so each case lays out the same table on a
    // different page.
    html.replace(u"size=A4; orientation=portrait; margins=20 15 20 15"_s, c.page);
    ReportData data = test::BillItems(60);
    // rows[1] is the second data row. Below the title, project and header rows it lands on sheet
    // row 5, the row whose height is checked below.
    data.rows[1][1] = u"钢筋混凝土矩形柱，C30 商品混凝土，含模板的制作、安装、拆除、整理堆放及场内外运输，"
                      u"清理模板粘结物及模内杂物、刷隔离剂等全部工作内容"_s.repeated(3);
    const auto document = LayOutReport(html, data, u"明细"_s);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"4 明细.xlsx"_s);
    WriteXlsx(*document, path);
    const QMap<QString, QByteArray> entries = bidreview::test::ZipEntries(ReadAll(path));
    const QString sheet = QString::fromUtf8(entries.value(u"xl/worksheets/sheet1.xml"_s));
    const QString workbook = QString::fromUtf8(entries.value(u"xl/workbook.xml"_s));
    const QString styles = QString::fromUtf8(entries.value(u"xl/styles.xml"_s));

    // The attributes are matched as one run, so paperSize, fitToHeight and orientation must be
    // written in this order.
    EXPECT_TRUE(sheet.contains(u"<pageSetup "_s + c.pageSetup)) << sheet.right(300).toStdString();
    EXPECT_TRUE(sheet.contains(u"<pageMargins "_s + c.pageMargins)) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(u"<pageSetUpPr fitToPage=\"1\"/>"_s) && sheet.contains(u"fitToHeight=\"0\""_s))
        << "as wide as the page, as long as it takes";
    // Title and project name above, then the header row: printed on every page and frozen.
    EXPECT_TRUE(workbook.contains(u"'明细'!$3:$3</definedName>"_s)) << workbook.toStdString();
    EXPECT_TRUE(sheet.contains(
        u"<pane ySplit=\"3\" topLeftCell=\"A4\" activePane=\"bottomLeft\" state=\"frozen\"/>"_s));
    // The report's Chinese font in every written cell, not the sheet program's Latin default.
    EXPECT_TRUE(styles.contains(u"<name val=\"WenQuanYi Micro Hei\"/>"_s));
    // Calibri may appear only once; a second occurrence would mean some cell uses the default
    // font.
    EXPECT_EQ(styles.count(u"<name val=\"Calibri\"/>"_s), 1) << "only the unused default style";

    // The columns as the table laid them out: the code column holds its code, the three fill the page.
    static const QRegularExpression column(u"<col min=\"(\\d+)\" max=\"\\d+\" width=\"([\\d.]+)\""_s);
    QList<double> widths;
    for (const QRegularExpressionMatch& match : column.globalMatch(sheet))
        widths << match.captured(2).toDouble();
    ASSERT_EQ(widths.size(), 3);
    EXPECT_GT(widths[0], 12);
    EXPECT_LT(widths[0], 40);
    // The body's width is turned into character widths at 7 units each. For example, 700 gives
    // 100, and the three column widths must add up to within 10% of that.
    const double pageCharacters = document->bodyRect().width() / 7.0;
    EXPECT_NEAR(widths[0] + widths[1] + widths[2], pageCharacters, pageCharacters * 0.1);
    // The long name wraps over several lines: its row is as high as they are.
    static const QRegularExpression row5(u"<row r=\"5\"[^>]* ht=\"([\\d.]+)\" customHeight=\"1\""_s);
    const QRegularExpressionMatch tall = row5.match(sheet);
    ASSERT_TRUE(tall.hasMatch()) << sheet.left(3000).toStdString();
    EXPECT_GT(tall.captured(1).toDouble(), 25) << "two lines or more";
    // 25 is the second row's amount, 12.5 × 2, written as a number value.
    EXPECT_TRUE(sheet.contains(u"<v>25</v>"_s)) << "amounts stay numbers";
}

// The page meta gives millimetres and the sheet gives inches. 20 mm is 20 / 25.4 = 0.7874 in and
// 15 mm is 0.5906 in; one value, as in the A3 case, sets all sides to 10 mm, or 0.3937 in.
// paperSize 9 is A4 and 8 is A3.
const PrintedSheet kPrintedSheets[] = {
    {"portrait A4", u"size=A4; orientation=portrait; margins=20 15 20 15"_s,
     u"paperSize=\"9\" fitToHeight=\"0\" orientation=\"portrait\""_s,
     u"left=\"0.5905511811023623\" right=\"0.5905511811023623\" top=\"0.7874015748031497\""_s},
    {"landscape A3", u"size=A3; orientation=landscape; margins=10"_s,
     u"paperSize=\"8\" fitToHeight=\"0\" orientation=\"landscape\""_s,
     u"left=\"0.3937007874015748\" right=\"0.3937007874015748\" top=\"0.3937007874015748\""_s},
};

INSTANTIATE_TEST_SUITE_P(Table, ReportWorkbookPrinting, ::testing::ValuesIn(kPrintedSheets),
                         bidreview::test::NameFromLabel{});

// A report row taller than a sheet row can be (Excel keeps 409 points) continues in the rows below, as
// the report continues it on the next page, rather than being cut off.
TEST(ReportExport, ARowTallerThanASheetRowContinuesInTheRowsBelow)
{
    ReportData data = test::BillItems(3);
    QStringList lines;
    for (int i = 1; i <= 80; ++i)
        lines << u"（%1）修改项目特征：混凝土强度等级 C30"_s.arg(i);
    // All eighty lines go into the first row's name cell, joined by newlines.
    data.rows[0][1] = lines.join(u'\n');
    const auto document = LayOutReport(test::BillItemsTemplate(kTitle), data, u"明细"_s);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"4 明细.xlsx"_s);
    WriteXlsx(*document, path);
    const QString sheet =
        QString::fromUtf8(bidreview::test::ZipEntries(ReadAll(path)).value(u"xl/worksheets/sheet1.xml"_s));
    static const QRegularExpression height(u" ht=\"([\\d.]+)\""_s);
    // Every row height in the sheet must stay within the limit, not only the height of the split
    // row.
    for (const QRegularExpressionMatch& match : height.globalMatch(sheet))
        EXPECT_LE(match.captured(1).toDouble(), 409);
    const qsizetype first = sheet.indexOf(u"（1）修改项目特征"_s);
    const qsizetype last = sheet.indexOf(u"（80）修改项目特征"_s);
    ASSERT_GE(first, 0);
    ASSERT_GE(last, 0);
    EXPECT_GT(sheet.mid(first, last - first).count(u"<row "_s), 0) << "the lines go on in a row below";
    EXPECT_LT(sheet.indexOf(u"<v>12.5</v>"_s), sheet.indexOf(u"<row "_s, first))
        << "the row's other cells stay in its first row";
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
    // 300 data rows plus the title, project, header and signature rows make 304 row elements.
    EXPECT_EQ(sheet.count(u"<row "_s), 2 + 1 + rows + 1) << "title, project, header, rows, signature";
    qsizetype at = 0;
    // Each search starts where the previous code was found, so a missing or misplaced code fails
    // the loop.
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
    // The page footer belongs only to printed pages, so the HTML has none.
    EXPECT_FALSE(html.contains(u"<footer"_s));
}

TEST(ReportExport, AFileThatCannotBeWrittenIsNamed)
{
    QTemporaryDir dir;
    const auto document = LayOutReport(test::BillItemsTemplate(), test::BillItems(2), u"明细"_s);
    // The folder does not exist, so the write fails, and the error must carry the path exactly as
    // it was given.
    const QString path = dir.filePath(u"没有的目录/明细.pdf"_s);
    try {
        WritePdf(*document, path);
        FAIL() << "no error";
    } catch (const core::FileError& e) {
        EXPECT_EQ(e.path(), path);
    }
}

} // namespace bidreview::reportrender
