#pragma once

#include "reportrender/ReportTemplate.h"

#include <QRectF>
#include <QString>
#include <QTextDocument>

class QPainter;

namespace bidreview::reportrender {

// A bound template laid out in pages. Lengths are layout pixels (96 to the inch); a painter on another
// device is scaled by the caller. Tables carry their <thead> rows to the top of every page they span;
// "page-break-before: always" and "page-break-after: always" start a new page.
class ReportDocument final
{
  public:
    static constexpr qreal kDpi = 96;

    ReportDocument(const ReportTemplate& bound, const QString& title);
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;

    QString title() const { return m_title; }
    const PageSetup& pageSetup() const { return m_template.page; }
    // Lays the pages out again for another paper, orientation or margins (the preview's page set-up).
    void setPageSetup(const PageSetup& setup);
    QPageLayout pageLayout() const { return PageLayoutOf(m_template.page); }

    int pageCount() const;
    QSizeF pageSize() const; // the whole sheet
    QRectF bodyRect() const; // inside the margins

    // Draws one page (from 0) with the page's top left corner at the painter's origin.
    void paintPage(QPainter& painter, int page) const;

    const QTextDocument& body() const { return m_body; }
    // The bound HTML without page header and footer, as a browser shows it.
    QString html() const { return m_template.body; }

  private:
    void layOut();
    void paintSection(QPainter& painter, const QString& html, int page, bool atTop) const;

    ReportTemplate m_template;
    QString m_title;
    QTextDocument m_body;
};

} // namespace bidreview::reportrender
