#include "reportrender/ReportDocument.h"

#include "reportrender/ChunkColumns.h"
#include "reportrender/OptionalProgress.h"
#include "reportrender/ReportFonts.h"
#include "reportrender/ReportPieces.h"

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

ReportDocument::ReportDocument(const ReportTemplate& bound, const QString& title, core::Prompter* progress)
    : m_template(bound), m_title(title), m_progress(progress)
{
    for (const HtmlPiece& piece : SplitIntoPieces(m_template.body)) {
        auto document = std::make_unique<QTextDocument>();
        PrepareDocument(*document);
        m_pieces.push_back({std::move(document), piece.tableChunk, piece.continuesTable});
        m_html.push_back(piece.html);
    }
    layOut(m_progress);
}

ReportDocument::~ReportDocument() = default;

// Printing sets the printer's page up on every paint, mostly the same again. No progress here: it runs
// while the preview paints, where a cancel could not stop anything.
void ReportDocument::setPageSetup(const PageSetup& setup)
{
    if (setup == m_template.page)
        return;
    m_template.page = setup;
    layOut(nullptr);
}

// A piece is parsed when it is first laid out, so the progress counts that too.
void ReportDocument::layOut(core::Prompter* progress)
{
    OptionalProgress steps(progress, QStringLiteral("排版报表“%1”").arg(m_title), int(m_pieces.size()));
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        QTextDocument& document = *m_pieces.at(i).document;
        if (!m_html.at(i).isEmpty())
            document.setHtml(std::exchange(m_html.at(i), QString()));
        document.setTextWidth(bodyRect().width());
        document.documentLayout()->documentSize();
        steps.step();
    }
    EvenChunkColumns(m_pieces);
    m_pages = Paginate(m_pieces, bodyRect().height());
}

QString ReportDocument::plainText() const
{
    QStringList texts;
    for (const LaidOutPiece& piece : m_pieces)
        texts << piece.document->toPlainText();
    return texts.join(QLatin1Char('\n'));
}

QSizeF ReportDocument::pageSize() const
{
    return pageLayout().fullRectPixels(int(kDpi)).size();
}

QRectF ReportDocument::bodyRect() const
{
    return pageLayout().paintRectPixels(int(kDpi));
}

void ReportDocument::paintPage(QPainter& painter, int page) const
{
    const QRectF body = bodyRect();
    painter.save();
    painter.translate(body.topLeft());
    for (const PageSlice& slice : m_pages.value(page))
        PaintSlice(painter, *m_pieces.at(size_t(slice.piece)).document, slice);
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
