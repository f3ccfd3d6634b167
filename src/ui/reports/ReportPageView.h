#pragma once

#include <QAbstractScrollArea>

namespace bidreview::reportrender {
class ReportDocument;
}

namespace bidreview::ui {

// The pages of a report one below the other, as the preview shows them. Only the pages in sight are
// painted, each when it comes into sight, so a report of hundreds of pages opens at once and scrolls
// without a pause (Qt's print preview paints every page up front).
class ReportPageView final : public QAbstractScrollArea
{
    Q_OBJECT

  public:
    explicit ReportPageView(const reportrender::ReportDocument& document, QWidget* parent = nullptr);

    int pageCount() const;
    // The page (from 1) at the top of the view.
    int currentPage() const;
    void setCurrentPage(int page);

    qreal zoom() const { return m_zoom; }
    void zoomIn();
    void zoomOut();
    // The page as wide as the view, or the whole page in sight; kept while the view is resized.
    void fitToWidth();
    void fitInView();
    // After the document was laid out again (another paper or orientation).
    void updatePages();

  Q_SIGNALS:
    // The current page, the number of pages or the zoom changed.
    void changed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    enum class Fit { None, Width, Page };

    void setZoom(qreal zoom, Fit fit);
    void applyFit();
    void updateScrollBars();
    QSizeF pageSizeOnScreen() const;
    qreal pageStep() const;
    QPointF pageOrigin(int page) const;

    const reportrender::ReportDocument& m_document;
    qreal m_zoom = 1;
    Fit m_fit = Fit::Width;
};

} // namespace bidreview::ui
