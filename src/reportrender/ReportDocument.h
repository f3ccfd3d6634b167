#pragma once

#include "reportrender/ReportPages.h"
#include "reportrender/ReportTemplate.h"

#include <QRectF>
#include <QString>
#include <QTextDocument>
#include <vector>

class QPainter;

namespace bidreview::core {
class Prompter;
}

namespace bidreview::reportrender {

// A bound template laid out in pages. Lengths are layout pixels (96 to the inch); a painter on another
// device is scaled by the caller. Tables carry their <thead> rows to the top of every page they span;
// "page-break-before: always" and "page-break-after: always" start a new page.
//
// The body is laid out in pieces (a long table in chunks of rows, see HtmlPiece) and the pages are put
// together from them, so the time grows with the rows and a page paints only what it shows. The plain rows
// of a long table (see PlainRows) are measured and painted from their texts (FastRows) where its sample
// rows show that this gives what QTextDocument gives. Laying out and every export report their progress
// to the prompter given, whose cancel stops them (core::OperationCancelled).
class ReportDocument final
{
  public:
    static constexpr qreal kDpi = 96;

    // Files the template names (images, style sheets) are read from resourceFolder only (see
    // ReportTextDocument); with none, from nowhere.
    ReportDocument(const ReportTemplate& bound, const QString& title, core::Prompter* progress = nullptr,
                   const QString& resourceFolder = {});
    ReportDocument(const ReportDocument&) = delete;
    ReportDocument& operator=(const ReportDocument&) = delete;
    ~ReportDocument();

    QString title() const { return m_title; }
    const PageSetup& pageSetup() const { return m_template.page; }
    // Lays the pages out again for another paper, orientation or margins (the preview's page set-up).
    void setPageSetup(const PageSetup& setup);
    QPageLayout pageLayout() const { return PageLayoutOf(m_template.page); }

    int pageCount() const { return int(m_pages.size()); }
    QSizeF pageSize() const; // the whole sheet
    QRectF bodyRect() const; // inside the margins

    // Draws one page (from 0) with the page's top left corner at the painter's origin.
    void paintPage(QPainter& painter, int page) const;

    // The body's pieces in order, laid out as wide as the body; the chunks of one long table follow one
    // another, each after the first with continuesTable.
    const std::vector<LaidOutPiece>& pieces() const { return m_pieces; }
    // The text of the pieces one after the other (each piece's text as QTextDocument::toPlainText gives it).
    QString plainText() const;
    // Where long work on the document reports (none: nowhere).
    core::Prompter* progress() const { return m_progress; }
    // The bound HTML without page header and footer, as a browser shows it.
    QString html() const { return m_template.body; }
    // The files the template named that were not read, being outside the resource folder (or missing).
    QStringList refusedResources() const { return m_refused; }

  private:
    class Builder;

    void layOut(core::Prompter* progress);
    void paintSection(QPainter& painter, const QString& html, int page, bool atTop) const;

    std::unique_ptr<QTextDocument> newTextDocument() const;

    ReportTemplate m_template;
    QString m_title;
    QString m_resourceFolder;
    mutable QStringList m_refused; // filled by the text documents as they load, painting included
    core::Prompter* m_progress;
    std::vector<LaidOutPiece> m_pieces;
    QList<PageSlices> m_pages;
};

} // namespace bidreview::reportrender
