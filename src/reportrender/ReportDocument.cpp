#include "reportrender/ReportDocument.h"

#include "reportrender/ReportFonts.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>

namespace bidreview::reportrender {

namespace {

// Between the body and its page header or footer.
constexpr qreal kSectionGap = ReportDocument::kDpi * 3 / 25.4;

void PrepareDocument(QTextDocument& document)
{
    document.setDefaultFont(ReportDefaultFont());
    document.setDocumentMargin(0);
    document.setUndoRedoEnabled(false);
}

} // namespace

ReportDocument::ReportDocument(const ReportTemplate& bound, const QString& title)
    : m_template(bound), m_title(title)
{
    PrepareDocument(m_body);
    m_body.setHtml(m_template.body);
    layOut();
}

void ReportDocument::setPageSetup(const PageSetup& setup)
{
    m_template.page = setup;
    layOut();
}

void ReportDocument::layOut()
{
    m_body.setPageSize(bodyRect().size());
}

QSizeF ReportDocument::pageSize() const
{
    return pageLayout().fullRectPixels(int(kDpi)).size();
}

QRectF ReportDocument::bodyRect() const
{
    return pageLayout().paintRectPixels(int(kDpi));
}

int ReportDocument::pageCount() const
{
    return m_body.pageCount();
}

void ReportDocument::paintPage(QPainter& painter, int page) const
{
    const QRectF body = bodyRect();
    const QRectF view(0, page * body.height(), body.width(), body.height());
    painter.save();
    painter.translate(body.left(), body.top() - view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    m_body.documentLayout()->draw(&painter, context);
    painter.restore();
    paintSection(painter, m_template.header, page, true);
    paintSection(painter, m_template.footer, page, false);
}

// The header sits above the body, the footer below it, both in the margins, as wide as the body.
void ReportDocument::paintSection(QPainter& painter, const QString& html, int page, bool atTop) const
{
    if (html.isEmpty())
        return;
    QString text = html;
    text.replace(QStringLiteral("{{Page}}"), QString::number(page + 1))
        .replace(QStringLiteral("{{Pages}}"), QString::number(pageCount()));
    QTextDocument section;
    PrepareDocument(section);
    section.setDefaultFont(ReportDefaultFont(9));
    section.setHtml(text);
    const QRectF body = bodyRect();
    section.setTextWidth(body.width());
    const qreal height = section.size().height();
    const qreal top = atTop ? qMax(0.0, body.top() - kSectionGap - height) : body.bottom() + kSectionGap;
    painter.save();
    painter.translate(body.left(), top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    section.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace bidreview::reportrender
