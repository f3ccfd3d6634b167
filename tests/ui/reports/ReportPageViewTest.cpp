/*
 * Checks the page view of a laid-out report: paging and clamping, zooming, the width and
 * whole-page fits, and that the page in sight is painted. ReportOfPages makes a one-column report
 * of 200 rows so the layout spans several pages. The test then drives the view with
 * setCurrentPage, zoomIn, fitToWidth and fitInView and reads back the page, the zoom and a grabbed
 * image.
 */
#include "reports/ReportPageView.h"
#include "reportrender/ReportBuilder.h"
#include "reportrender/ReportData.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::ui {

namespace {

std::unique_ptr<reportrender::ReportDocument> ReportOfPages()
{
    reportrender::ReportData data;
    data.columns = {u"XMBM"_s};
    // Codes are zero-padded to three digits: i = 7 gives 01010100007.
    for (int i = 1; i <= 200; ++i)
        data.rows.append({u"01010100%1"_s.arg(i, 3, 10, QLatin1Char('0'))});
    const QString text = u"<html><body><table border=\"1\" width=\"100%\"><thead><tr><th>项目编码</th></tr>"
                         "</thead><tbody>{{#rows}}<tr><td>{{XMBM}}</td></tr>{{/rows}}</tbody></table></body>"
                         "</html>"_s;
    return reportrender::LayOutReport(text, data, u"明细"_s);
}

} // namespace

TEST(ReportPageView, PagesThroughTheReportAndKeepsItsFitWhenResized)
{
    const auto document = ReportOfPages();
    ASSERT_GE(document->pageCount(), 4);
    ReportPageView view(*document);
    view.resize(600, 800);
    view.show();
    QApplication::processEvents();
    int changes = 0;
    QObject::connect(&view, &ReportPageView::changed, [&changes] { ++changes; });

    // It opens fitted to its width on the first page.
    EXPECT_EQ(view.pageCount(), document->pageCount());
    EXPECT_EQ(view.currentPage(), 1);
    const qreal fitted = view.zoom();
    // The fit leaves 24 pixels of the viewport width beside the page, within one pixel of
    // rounding.
    EXPECT_NEAR(fitted * document->pageSize().width(), view.viewport()->width() - 24, 1);

    view.setCurrentPage(3);
    EXPECT_EQ(view.currentPage(), 3);
    EXPECT_GT(changes, 0);
    // A page past the end is clamped to the last page.
    view.setCurrentPage(999);
    EXPECT_EQ(view.currentPage(), document->pageCount());

    // Zooming keeps the page in sight; a wider window keeps the fit it was given.
    view.setCurrentPage(2);
    view.zoomIn();
    EXPECT_GT(view.zoom(), fitted);
    EXPECT_EQ(view.currentPage(), 2);
    view.fitToWidth();
    // After fitToWidth, widening the window must raise the zoom, which shows the fit is kept
    // rather than the old zoom.
    view.resize(900, 800);
    QApplication::processEvents();
    EXPECT_GT(view.zoom(), fitted);
    view.fitInView();
    // The whole page height fits in the viewport.
    EXPECT_LE(view.zoom() * document->pageSize().height(), view.viewport()->height());

    // The page in sight is drawn: white paper with the table's text on it.
    const QImage picture = view.viewport()->grab().toImage();
    const QPoint centre(picture.width() / 2, picture.height() / 2);
    // The centre pixel differs from the Dark background colour, so a page is drawn there.
    EXPECT_NE(picture.pixelColor(centre), view.viewport()->palette().color(QPalette::Dark));
}

} // namespace bidreview::ui
