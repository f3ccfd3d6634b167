/*
 * Prints a long two-column report through PrintReportDocument to a PDF printer and inspects the
 * resulting file. LongPortraitReport lays out 120 rows on A4 portrait, with the page taken from
 * the template's page meta tag. The first test gives the printer a landscape A4 layout, then
 * checks that the document itself was laid out again on it, that the PDF's page count matches, and
 * that its media box is wider than tall. The second test points the printer at a folder that does
 * not exist and expects an EngineError.
 */
#include "reports/ReportPrinting.h"
#include "core/EngineError.h"
#include "reportrender/ReportBuilder.h"
#include "reportrender/ReportData.h"

#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::ui {

namespace {

std::unique_ptr<reportrender::ReportDocument> LongPortraitReport()
{
    reportrender::ReportData data;
    data.columns = {u"XMBM"_s, u"XMMC"_s};
    for (int i = 1; i <= 120; ++i)
        data.rows.append({u"01010100%1"_s.arg(i, 3, 10, QLatin1Char('0')), u"挖一般土方 第%1项"_s.arg(i)});
    const QString text =
        u"<html><head><meta name=\"page\" content=\"size=A4; orientation=portrait; margins=20 15 20 15\">"
        "</head><body><table border=\"1\" cellspacing=\"0\" width=\"100%\"><thead><tr><th>项目编码</th>"
        "<th>项目名称</th></tr></thead><tbody>{{#rows}}<tr><td>{{XMBM}}</td><td>{{XMMC}}</td></tr>{{/rows}}"
        "</tbody></table></body></html>"_s;
    return reportrender::LayOutReport(text, data, u"明细"_s);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // An unreadable file yields an empty array, so the %PDF- check fails cleanly.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ReportPrinting, APdfPrinterGetsEveryPageOnThePaperChosenInPageSetUp)
{
    QTemporaryDir dir;
    const auto document = LongPortraitReport();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(u"明细.pdf"_s));
    // The user turned the paper in the page set-up: the report is laid out again on it.
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    PrintReportDocument(printer, *document);

    const QByteArray pdf = ReadAll(printer.outputFileName());
    ASSERT_TRUE(pdf.startsWith("%PDF-"));
    EXPECT_GE(document->pageCount(), 3);
    // The page count is read after printing, once the document has been laid out on the landscape
    // sheet; the PDF's /Count must match it.
    EXPECT_TRUE(pdf.contains(QByteArray("/Count ").append(QByteArray::number(document->pageCount()))));
    // The document's own page set-up now holds the printer's orientation.
    EXPECT_EQ(document->pageSetup().orientation, QPageLayout::Landscape);
    const QRegularExpression mediaBox(u"/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"_s);
    const QRegularExpressionMatch box = mediaBox.match(QString::fromLatin1(pdf));
    ASSERT_TRUE(box.hasMatch());
    // Width is the first capture and height the second, so a landscape sheet has the larger first
    // number.
    EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble()) << "landscape sheets";
}

TEST(ReportPrinting, APrinterThatCannotStartSaysSoInsteadOfPrintingNothing)
{
    const auto document = LongPortraitReport();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(u"/nonexistent-folder/明细.pdf"_s);
    // An output file that cannot be created must raise an error rather than return as if the
    // report had printed.
    EXPECT_THROW(PrintReportDocument(printer, *document), core::EngineError);
}

} // namespace bidreview::ui
