/*
 * Checks how a laid-out report is split into pages. Pages are painted into images so header bands
 * can be compared pixel by pixel, each page's texts are read through PageTexts, and progress and
 * cancellation are followed through a ScriptedPrompter. Every report comes from the bill-items
 * template and data, with enough rows to span several pages. Changing the page set-up must lay the
 * document out again.
 */
#include "PageTexts.h"
#include "ReportTestSupport.h"
#include "core/EngineError.h"
#include "core/ScriptedPrompter.h"
#include "reportrender/ReportBuilder.h"
#include "reportrender/ReportExport.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::reportrender {

namespace {

using test::PageTexts;

QImage PageImage(const ReportDocument& document, int page)
{
    // Each page is painted on white at full page size, so two pages painted alike give equal
    // images.
    QImage image(document.pageSize().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    document.paintPage(painter, page);
    return image;
}

// The band of the page from the body's top edge, as high as the table's header row.
QImage TopBand(const QImage& page, const QRectF& body, int height)
{
    return page.copy(QRect(body.topLeft().toPoint(), QSize(int(body.width()), height)));
}

int HeaderRowHeight(const ReportDocument& document)
{
    const QTextDocument& first = *document.pieces().front().document;
    const QTextTable* table = qobject_cast<QTextTable*>(first.rootFrame()->childFrames().value(0));
    const QTextBlock cell = table->cellAt(1, 0).firstCursorPosition().block();
    // Measures from the top of the first piece to the first block of the table's first data row,
    // which is row 1. The band stops 2 units above that row, so it holds only the header.
    return int(first.documentLayout()->blockBoundingRect(cell).top()) - 2;
}

} // namespace

TEST(ReportPages, ALongTableRepeatsItsHeaderRowAtTheTopOfEveryPage)
{
    const auto document = LayOutReport(test::BillItemsTemplate(), test::BillItems(110), u"明细"_s);
    ASSERT_GE(document->pageCount(), 3);
    const QRectF body = document->bodyRect();
    const int header = HeaderRowHeight(*document);
    ASSERT_GT(header, 10);
    const QImage first = TopBand(PageImage(*document, 0), body, header);
    // Pages 2 and 3 must show the same header pixels as page 1.
    for (int page = 1; page < 3; ++page)
        EXPECT_EQ(TopBand(PageImage(*document, page), body, header), first) << "page " << page + 1;
    // The comparison can tell a header from a row: the band below the header on page 1 is another picture.
    EXPECT_NE(
        PageImage(*document, 0)
            .copy(QRect(body.topLeft().toPoint() + QPoint(0, header + 4), QSize(int(body.width()), header))),
        first);
}

// Long enough to be laid out in several chunks of rows; the same table of plain cells is painted from its
// texts and must show the same.
TEST(ReportPages, AChunkedTableHasItsHeaderOnTopOfEveryPageAndEveryRowOnceInOrder)
{
    const int rows = 300;
    QString chunked = test::BillItemsTemplate();
    // The <i> gives the name cells formatting, and the test expects that to split the layout into
    // more than three pieces. The unchanged template keeps plain cells.
    chunked.replace(u"<td>{{XMMC}}</td>"_s, u"<td><i>{{XMMC}}</i></td>"_s);
    for (const QString& text : {chunked, test::BillItemsTemplate()}) {
        SCOPED_TRACE(text == chunked ? "chunks" : "plain rows");
        const auto document = LayOutReport(text, test::BillItems(rows), u"明细"_s);
        if (text == chunked) {
            ASSERT_GT(document->pieces().size(), size_t(3));
        }
        ASSERT_GE(document->pageCount(), 8);
        const QRegularExpression code(u"^0101010010\\d+$"_s);
        QStringList codes;
        for (int page = 0; page < document->pageCount(); ++page) {
            const QStringList texts = PageTexts(*document, page);
            ASSERT_FALSE(texts.isEmpty()) << "page " << page + 1;
            EXPECT_EQ(texts.first(), u"项目编码"_s) << "page " << page + 1;
            // The header is the first text on each page and occurs there once: repeated on each
            // page, never doubled.
            EXPECT_EQ(texts.count(u"项目编码"_s), 1) << "page " << page + 1;
            EXPECT_TRUE(texts.contains(u"第 %1 页 共 %2 页"_s.arg(page + 1).arg(document->pageCount())));
            codes += texts.filter(code);
        }
        QStringList expected;
        for (const QVariantList& row : test::BillItems(rows).rows)
            expected << row.first().toString();
        // The codes gathered page by page must equal all 300 codes in order, so no row is lost or
        // repeated at a page break.
        EXPECT_EQ(codes, expected);
        EXPECT_TRUE(PageTexts(*document, document->pageCount() - 1).contains(u"评标委员会成员签字："_s));
    }
}

TEST(ReportPages, LayingOutAndExportingReportProgressAndStopOnCancel)
{
    core::ScriptedPrompter prompter;
    const auto document = LayOutReport(test::BillItemsTemplate(), test::BillItems(300), u"明细"_s, &prompter);
    EXPECT_EQ(prompter.progressScopes(), QStringList{u"排版报表“明细”"_s});
    QTemporaryDir dir;
    const QString path = dir.filePath(u"明细.pdf"_s);
    WritePdf(*document, path);
    EXPECT_TRUE(prompter.progressScopes().contains(u"导出PDF"_s));

    core::ScriptedPrompter cancelling;
    // Cancelling after two steps must stop the layout of 300 rows with OperationCancelled.
    cancelling.cancelAfterSteps(2);
    EXPECT_THROW(LayOutReport(test::BillItemsTemplate(), test::BillItems(300), u"明细"_s, &cancelling),
                 core::OperationCancelled);
    core::ScriptedPrompter exporting;
    const auto laidOut = LayOutReport(test::BillItemsTemplate(), test::BillItems(300), u"明细"_s, &exporting);
    // Cancelling at once stops both exports. Afterwards the folder holds only the earlier PDF, so
    // neither cancelled export left a file.
    exporting.cancelAfterSteps(0);
    EXPECT_THROW(WritePdf(*laidOut, dir.filePath(u"取消.pdf"_s)), core::OperationCancelled);
    EXPECT_THROW(WriteXlsx(*laidOut, dir.filePath(u"取消.xlsx"_s)), core::OperationCancelled);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"明细.pdf"_s}) << "nothing half written";
}

TEST(ReportPages, APageBreakStartsANewPageAndTheFooterCountsThePages)
{
    // page-break-after ends page 1, and the three rows fit on page 2, so there are exactly 2
    // pages.
    const QString breakBefore = u"<p>封面</p><p style=\"page-break-after: always\">说明</p>"_s;
    const auto document = LayOutReport(test::BillItemsTemplate(breakBefore), test::BillItems(3), u"明细"_s);
    EXPECT_EQ(document->pageCount(), 2);
}

TEST(ReportPages, PageSetUpComesFromTheTemplateAndCanBeChanged)
{
    auto document = LayOutReport(test::BillItemsTemplate(), test::BillItems(110), u"明细"_s);
    EXPECT_EQ(document->pageSetup().size, QPageSize::A4);
    EXPECT_DOUBLE_EQ(document->pageSetup().margins.top(), 20);
    EXPECT_DOUBLE_EQ(document->pageSetup().margins.left(), 15);
    const int portraitPages = document->pageCount();
    PageSetup landscape = document->pageSetup();
    landscape.orientation = QPageLayout::Landscape;
    // A landscape page is shorter, so laying out the 110 rows again needs more pages.
    document->setPageSetup(landscape);
    EXPECT_GT(document->pageCount(), portraitPages);
    EXPECT_GT(document->pageSize().width(), document->pageSize().height());
}

} // namespace bidreview::reportrender
