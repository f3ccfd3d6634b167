/*
 * Checks that exported spreadsheets print sensibly: LibreOffice converts them to PDF, and the PDF
 * text gives the page count and paper size. The fixture looks for soffice and skips the test when
 * it is missing; otherwise it sets up the demo project. Each test writes workbooks into m_out,
 * through the program or directly, and passes all of them to one printAll call. It then finds each
 * PDF with Printed, by the workbook's base name. PagesOf and IsA4 turn a PDF into figures and
 * judge its paper, against the program's own report PDFs or against fixed page bounds.
 */
#include "CliProcessSupport.h"
#include "CliTestSupport.h"
#include "core/SpreadsheetExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace clitest {

namespace {

// What a PDF holds: its pages and the size of the first, in points.
struct PrintedPages
{
    // Number of page objects found; it stays 0 when the PDF could not be opened.
    int count = 0;
    // Stays 0 x 0 when no MediaBox with origin 0 0 is found, and IsA4 never accepts that size.
    QSizeF size;
};

PrintedPages PagesOf(const QString& pdfPath)
{
    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Latin-1 maps each byte to one character, so binary streams inside the PDF cannot break the
    // text search.
    const QString pdf = QString::fromLatin1(file.readAll());
    // The lookahead keeps /Type /Pages tree nodes, and longer type names, out of the count, so
    // only leaf pages are counted.
    static const QRegularExpression page(u"/Type\\s*/Page(?![s\\w])"_s);
    static const QRegularExpression box(u"/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"_s);
    // Only the first MediaBox is read, and its last two numbers are taken as width and height.
    const QRegularExpressionMatch media = box.match(pdf);
    return {int(pdf.count(page)), QSizeF(media.captured(1).toDouble(), media.captured(2).toDouble())};
}

bool IsA4(const QSizeF& size, bool landscape)
{
    // A4 in PostScript points (210 x 297 mm), swapped for landscape; the 2-point tolerance absorbs
    // rounding, so a width of 595.28 passes.
    const QSizeF a4 = landscape ? QSizeF(841.9, 595.3) : QSizeF(595.3, 841.9);
    return qAbs(size.width() - a4.width()) < 2 && qAbs(size.height() - a4.height()) < 2;
}

// Every export opened in a real spreadsheet program and printed: LibreOffice, when it is installed,
// converts each workbook to PDF as it would print it.
class SpreadsheetPrintCli : public DemoProjectCli
{
  protected:
    void SetUp() override
    {
        m_soffice = QStandardPaths::findExecutable(u"soffice"_s);
        // The skip comes before the base SetUp, so no demo project is built when LibreOffice is
        // missing.
        if (m_soffice.isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/deps print";
        DemoProjectCli::SetUp();
    }

    // Used for the all-reports export in place of run; it passes a limit of 300000 to finish.
    CliResult program(const QStringList& args)
    {
        CliProcess process(m_home.path(), args);
        return process.finish(300000);
    }

    // Converts the workbooks to PDF into `folder`, each named as its workbook.
    void printAll(const QStringList& workbooks, const QString& folder)
    {
        QProcess soffice;
        // A user profile inside m_profile means LibreOffice neither uses nor needs an existing
        // profile, and passing every workbook in one call starts LibreOffice only once.
        soffice.start(m_soffice,
                      QStringList{u"-env:UserInstallation=file://"_s + m_profile.path(), u"--headless"_s,
                                  u"--convert-to"_s, u"pdf"_s, u"--outdir"_s, folder} +
                          workbooks);
        // Waits up to 600000 ms; a timeout or a nonzero exit ends the helper with a fatal failure
        // that shows LibreOffice's error output.
        ASSERT_TRUE(soffice.waitForFinished(600000)) << "LibreOffice did not finish";
        ASSERT_EQ(soffice.exitCode(), 0) << soffice.readAllStandardError().toStdString();
    }

    static QString Printed(const QString& folder, const QString& workbook)
    {
        // completeBaseName drops only the last suffix, so a.b.xlsx maps to a.b.pdf; report PDFs
        // and printed PDFs are both found this way.
        return QDir(folder).filePath(QFileInfo(workbook).completeBaseName() + u".pdf"_s);
    }

    QString m_soffice;
    QTemporaryDir m_profile;
    // Receives both the program's exports and LibreOffice's PDFs.
    QTemporaryDir m_out;
};

} // namespace

// Each report's workbook prints on the report's paper in about as many pages as the report itself.
TEST_F(SpreadsheetPrintCli, ReportWorkbooksPrintLikeTheReports)
{
    // Each report is found in pdf under the same base name as its workbook in xlsx, which the loop
    // below relies on.
    const QString pdf = m_out.filePath(u"pdf"_s);
    const QString xlsx = m_out.filePath(u"xlsx"_s);
    const CliResult made = program({u"report"_s, gcid, u"all"_s, u"--pdf"_s, pdf, u"--xlsx"_s, xlsx});
    ASSERT_EQ(made.code, 0) << made.err.toStdString();
    QStringList workbooks;
    for (const QFileInfo& file : QDir(xlsx).entryInfoList({u"*.xlsx"_s}, QDir::Files))
        workbooks << file.filePath();
    // Stops the test when the set of exported workbooks changes, since the loop would otherwise
    // check fewer reports without failing.
    ASSERT_EQ(workbooks.size(), 13);
    const QString printed = m_out.filePath(u"printed"_s);
    printAll(workbooks, printed);
    for (const QString& workbook : workbooks) {
        const PrintedPages report = PagesOf(Printed(pdf, workbook));
        const PrintedPages sheet = PagesOf(Printed(printed, workbook));
        const std::string name = QFileInfo(workbook).completeBaseName().toStdString();
        EXPECT_GT(sheet.count, 0) << name;
        // Orientation follows the report: landscape when the report's page is wider than it is
        // tall.
        EXPECT_TRUE(IsA4(sheet.size, report.size.width() > report.size.height()))
            << name << " " << sheet.size.width() << "x" << sheet.size.height();
        // Integer division sets the bounds: a 4-page report allows 2 to 7 workbook pages (4*2/3 =
        // 2, 4*3/2+1 = 7), and a 1-page report allows 0 to 2, with the zero case caught by the
        // check above.
        EXPECT_LE(sheet.count, report.count * 3 / 2 + 1) << name << " report pages " << report.count;
        EXPECT_GE(sheet.count, report.count * 2 / 3) << name << " report pages " << report.count;
        // Prints the counts for every workbook, pass or fail.
        std::printf("%s: report %d pages, workbook %d pages\n", name.c_str(), report.count, sheet.count);
    }
}

// The comparison, the similarity and the bidder list print on A4, the wide ones across, in pages of rows
// rather than one page shrunk to nothing.
TEST_F(SpreadsheetPrintCli, AnalysisAndGridWorkbooksPrintOnA4)
{
    const QString compare = m_out.filePath(u"报价对比.xlsx"_s);
    const QString similarity = m_out.filePath(u"雷同性分析.xlsx"_s);
    const QString grid = m_out.filePath(u"投标单位.xlsx"_s);
    ASSERT_EQ(run({u"compare"_s, gcid, u"--xlsx"_s, compare}).code, 0);
    ASSERT_EQ(run({u"similarity"_s, gcid, u"--xlsx"_s, similarity}).code, 0);
    // A 150-row table is written with WriteSpreadsheet directly, without the program, to test how
    // a long portrait list pages.
    bidreview::core::SheetTable table{
        u"投标单位"_s, {{u"序号"_s, 6, 0}, {u"投标单位"_s, 30}, {u"报价"_s, 14, 2}}, {}};
    for (int i = 1; i <= 150; ++i)
        table.rows.append({i, u"第%1投标单位建设工程有限公司"_s.arg(i), 1234567.5 + i});
    bidreview::core::WriteSpreadsheet(grid, table);
    const QString printed = m_out.filePath(u"printed"_s);
    printAll({compare, similarity, grid}, printed);

    const PrintedPages comparePages = PagesOf(Printed(printed, compare));
    // The comparison must print landscape.
    EXPECT_TRUE(IsA4(comparePages.size, true)) << comparePages.size.width();
    EXPECT_GT(comparePages.count, 0);
    const QSizeF similaritySize = PagesOf(Printed(printed, similarity)).size;
    // The similarity workbook may print either way; only its paper must be A4.
    EXPECT_TRUE(IsA4(similaritySize, similaritySize.width() > similaritySize.height()));
    const PrintedPages gridPages = PagesOf(Printed(printed, grid));
    EXPECT_TRUE(IsA4(gridPages.size, false));
    // 150 rows must split over 3 to 5 pages instead of being shrunk onto one.
    EXPECT_GE(gridPages.count, 3) << "150 rows print on several pages";
    EXPECT_LE(gridPages.count, 5);
}

} // namespace clitest
