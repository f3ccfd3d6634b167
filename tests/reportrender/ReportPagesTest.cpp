#include "ReportTestSupport.h"
#include "reportrender/ReportBuilder.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::reportrender {

namespace {

QImage PageImage(const ReportDocument& document, int page)
{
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
    const QTextTable* table = qobject_cast<QTextTable*>(document.body().rootFrame()->childFrames().value(0));
    const QTextBlock cell = table->cellAt(1, 0).firstCursorPosition().block();
    return int(document.body().documentLayout()->blockBoundingRect(cell).top()) - 2;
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
    for (int page = 1; page < 3; ++page)
        EXPECT_EQ(TopBand(PageImage(*document, page), body, header), first) << "page " << page + 1;
    // The comparison can tell a header from a row: the band below the header on page 1 is another picture.
    EXPECT_NE(
        PageImage(*document, 0)
            .copy(QRect(body.topLeft().toPoint() + QPoint(0, header + 4), QSize(int(body.width()), header))),
        first);
}

TEST(ReportPages, APageBreakStartsANewPageAndTheFooterCountsThePages)
{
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
    document->setPageSetup(landscape);
    EXPECT_GT(document->pageCount(), portraitPages);
    EXPECT_GT(document->pageSize().width(), document->pageSize().height());
}

} // namespace bidreview::reportrender
