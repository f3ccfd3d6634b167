/*
 * Lays out a report's pages in one vertical strip inside a scroll area and paints only the pages
 * that meet the exposed area. Every position derives from pageStep, which is the zoomed page
 * height plus one gap: the scroll ranges, the current page and each page's origin. Zoom changes go
 * through setZoom, which keeps the current page at the top. A fit mode, while set, recomputes the
 * zoom from the viewport on each resize. scrollContentsBy repaints and emits changed, so the
 * dialog's page label follows scrolling.
 */
#include "reports/ReportPageView.h"

#include "reportrender/ReportDocument.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

namespace bidreview::ui {

namespace {

constexpr int kGap = 12; // around and between the pages, in screen pixels
// zoomIn multiplies by this and zoomOut divides by it, so one step in and one out return to the
// same zoom unless a bound clipped it.
constexpr qreal kZoomStep = 1.25;
constexpr qreal kSmallestZoom = 0.1;
constexpr qreal kLargestZoom = 8;

} // namespace

ReportPageView::ReportPageView(const reportrender::ReportDocument& document, QWidget* parent)
    : QAbstractScrollArea(parent), m_document(document)
{
    setObjectName(QStringLiteral("ReportPages"));
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    updateScrollBars();
}

int ReportPageView::pageCount() const
{
    return m_document.pageCount();
}

int ReportPageView::currentPage() const
{
    if (pageCount() == 0)
        return 0;
    // The page whose band holds the view's top edge, or the next one when the edge is in a gap.
    const int page = int((verticalScrollBar()->value() + kGap / 2) / pageStep()) + 1;
    return qBound(1, page, pageCount());
}

void ReportPageView::setCurrentPage(int page)
{
    if (pageCount() == 0)
        return;
    page = qBound(1, page, pageCount());
    // Page n's band starts at (n - 1) * pageStep in content coordinates; the scroll bar clamps
    // values past its maximum, so the last pages may stop below the top.
    verticalScrollBar()->setValue(int(std::floor((page - 1) * pageStep())));
    // Emitted even when the value did not move, since then scrollContentsBy is not called and the
    // label would not update after a re-layout.
    Q_EMIT changed();
}

void ReportPageView::zoomIn()
{
    setZoom(m_zoom * kZoomStep, Fit::None);
}

void ReportPageView::zoomOut()
{
    setZoom(m_zoom / kZoomStep, Fit::None);
}

void ReportPageView::fitToWidth()
{
    m_fit = Fit::Width;
    applyFit();
}

void ReportPageView::fitInView()
{
    m_fit = Fit::Page;
    applyFit();
}

void ReportPageView::updatePages()
{
    // Read before the fit changes the zoom, because the same scroll value means another page
    // afterwards.
    const int page = currentPage();
    applyFit();
    setCurrentPage(page);
}

void ReportPageView::setZoom(qreal zoom, Fit fit)
{
    const int page = currentPage();
    m_fit = fit;
    // The bounds apply to fitted zooms too, so a tiny viewport still gets at least 0.1.
    m_zoom = qBound(kSmallestZoom, zoom, kLargestZoom);
    // The ranges must follow the new zoom before setCurrentPage, or its value would be clamped to
    // the old range.
    updateScrollBars();
    setCurrentPage(page);
    viewport()->update();
}

void ReportPageView::applyFit()
{
    const QSizeF sheet = m_document.pageSize();
    // An empty page size would divide by zero below.
    if (sheet.isEmpty())
        return;
    // For example, a viewport 824 px wide and a page 800 wide leave 800 px of room, so Fit::Width
    // gives zoom 1.
    const QSize room = viewport()->size() - QSize(2 * kGap, 2 * kGap);
    qreal zoom = m_zoom;
    if (m_fit == Fit::Width)
        zoom = room.width() / sheet.width();
    else if (m_fit == Fit::Page)
        zoom = qMin(room.width() / sheet.width(), room.height() / sheet.height());
    // With Fit::None the current zoom passes through unchanged, so only the ranges and the page
    // position are refreshed.
    setZoom(zoom, m_fit);
}

QSizeF ReportPageView::pageSizeOnScreen() const
{
    return m_document.pageSize() * m_zoom;
}

qreal ReportPageView::pageStep() const
{
    return pageSizeOnScreen().height() + kGap;
}

QPointF ReportPageView::pageOrigin(int page) const
{
    const qreal width = pageSizeOnScreen().width();
    // Pages narrower than the viewport are centred; wider ones start at the gap and scroll
    // sideways.
    const qreal left = qMax<qreal>(kGap, (viewport()->width() - width) / 2);
    // The page index is 0-based here; subtracting both scroll values turns content coordinates
    // into viewport coordinates.
    return {left - horizontalScrollBar()->value(), kGap + page * pageStep() - verticalScrollBar()->value()};
}

void ReportPageView::updateScrollBars()
{
    const QSizeF page = pageSizeOnScreen();
    const int width = int(std::ceil(page.width())) + 2 * kGap;
    // Total height is one step per page, each page with the gap after it, plus the gap above the
    // first page.
    const int height = int(std::ceil(pageCount() * pageStep())) + kGap;
    horizontalScrollBar()->setRange(0, qMax(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, qMax(0, height - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    // One arrow step scrolls a twentieth of a page, at least 20 px.
    verticalScrollBar()->setSingleStep(qMax(20, int(page.height() / 20)));
}

void ReportPageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    const QRectF exposed = event->rect();
    const QSizeF size = pageSizeOnScreen();
    // The first page that can be in sight, from the exposed top in content coordinates; the loop
    // stops at the first page that starts below the exposed area.
    const int first = qMax(0, int((verticalScrollBar()->value() + exposed.top() - kGap) / pageStep()));
    for (int page = first; page < pageCount(); ++page) {
        const QRectF sheet(pageOrigin(page), size);
        if (sheet.top() > exposed.bottom())
            break;
        if (!sheet.intersects(exposed))
            continue;
        // A translucent copy offset by 3 px, drawn before the white sheet, shows as its shadow.
        painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(sheet, Qt::white);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setClipRect(sheet);
        // The document paints in unzoomed page coordinates; the translate and scale map them onto
        // the sheet, and the clip keeps the drawing inside it.
        painter.translate(sheet.topLeft());
        painter.scale(m_zoom, m_zoom);
        m_document.paintPage(painter, page);
        painter.restore();
    }
}

void ReportPageView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A fit mode recomputes the zoom for the new size; without one only the ranges change.
    if (m_fit != Fit::None)
        applyFit();
    else
        updateScrollBars();
}

// pageOrigin reads the scroll values directly, so the deltas are not needed and the whole viewport
// is repainted.
void ReportPageView::scrollContentsBy(int, int)
{
    viewport()->update();
    Q_EMIT changed();
}

} // namespace bidreview::ui
