/*
 * Lays a bound template's body out in pieces, puts them on pages and paints each page with its
 * header and footer. layOut splits the body into parts and has Builder turn each part into
 * laid-out pieces: a document of HTML, a chunk of table rows, or a run of plain rows painted from
 * their texts. It then hands the pieces to Paginate. Builder first tries painting plain table rows
 * from their texts, and builds all pieces again as HTML when evening the chunk columns would make
 * those rows differ from their layout. Every text document comes from newTextDocument, so all
 * share the resource folder, the refused-file list and the default font.
 */
#include "reportrender/ReportDocument.h"

#include "reportrender/ChunkColumns.h"
#include "reportrender/FastRows.h"
#include "reportrender/OptionalProgress.h"
#include "reportrender/ReportFonts.h"
#include "reportrender/ReportPieces.h"
#include "reportrender/ReportTextDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>

namespace bidreview::reportrender {

namespace {

// Between the body and its page header or footer.
constexpr qreal kSectionGap = ReportDocument::kDpi * 3 / 25.4;

// A zero margin makes a piece's layout start at its own top, which the from/to offsets of
// pagination count from; no undo history is kept.
void PrepareDocument(QTextDocument& document)
{
    document.setDefaultFont(ReportDefaultFont());
    document.setDocumentMargin(0);
    document.setUndoRedoEnabled(false);
}

} // namespace

ReportDocument::ReportDocument(const ReportTemplate& bound, const QString& title, core::Prompter* progress,
                               const QString& resourceFolder)
    : m_template(bound), m_title(title), m_resourceFolder(resourceFolder), m_progress(progress)
{
    // Layout runs in the constructor with the prompter given, so anything it throws, a cancel
    // included, leaves no document.
    layOut(m_progress);
}

ReportDocument::~ReportDocument() = default;

std::unique_ptr<QTextDocument> ReportDocument::newTextDocument() const
{
    // The refused list is passed by pointer so every document, those made while painting sections
    // included, adds to the same list.
    auto document = std::make_unique<ReportTextDocument>(m_resourceFolder, &m_refused);
    PrepareDocument(*document);
    return document;
}

// Printing sets the printer's page up on every paint, mostly the same again. No progress here: it runs
// while the preview paints, where a cancel could not stop anything.
void ReportDocument::setPageSetup(const PageSetup& setup)
{
    if (setup == m_template.page)
        return;
    m_template.page = setup;
    layOut(nullptr);
}

// Puts the body's parts into pieces and lays each out as it is made.
class ReportDocument::Builder final
{
  public:
    Builder(ReportDocument& document, const BodyParts& body, OptionalProgress& steps)
        : m_document(document), m_body(body), m_steps(steps)
    {
    }

    // False when a table painted from its texts would not look as laid out (its columns were evened).
    bool build(bool fast)
    {
        // Clearing the pieces lets the second, all-HTML build start from nothing.
        m_document.m_pieces.clear();
        m_fast = false;
        for (const BodyPart& part : m_body.parts) {
            if (!part.isTable())
                addHtml(part.html, false, false);
            else if (!fast || !addFastTable(part))
                addChunks(part.tableTop, part.rows, false);
        }
        // Returns false only when fast rows were added and EvenChunkColumns changed the chunks;
        // without fast rows any evening is harmless and the result is true.
        return !EvenChunkColumns(m_document.m_pieces) || !m_fast;
    }

  private:
    // Sample rows enough to show a table's wrapping, few enough to lay out at once.
    static constexpr int kSampleRows = 6;

    std::shared_ptr<QTextDocument> laidOut(const QString& html) const
    {
        std::shared_ptr<QTextDocument> document = m_document.newTextDocument();
        document->setHtml(html);
        document->setTextWidth(m_document.bodyRect().width());
        // Asking for the size forces the layout now, inside the step counted for it, rather than
        // at the first paint.
        document->documentLayout()->documentSize();
        return document;
    }

    void addHtml(const QString& html, bool tableChunk, bool continuesTable)
    {
        m_document.m_pieces.push_back({laidOut(html), tableChunk, continuesTable, {}});
        m_steps.step();
    }

    void addChunks(const QString& top, const QStringList& rows, bool continuesTable)
    {
        // Each chunk is a whole table with the same top. For example, with kRowsPerChunk at 100,
        // 250 rows give chunks of 100, 100 and 50, the second and third marked as continuing the
        // table.
        for (qsizetype first = 0; first < rows.size(); first += kRowsPerChunk)
            addHtml(m_body.tableHtml(top, rows.mid(first, kRowsPerChunk)), true, continuesTable || first > 0);
    }

    // Each row that ParsePlainRow accepts is plain. Up to kSampleRows plain rows become sample
    // HTML, laid out under the table's top so TableGeometry can read where the columns fall. False
    // sends the caller back to HTML chunks.
    bool addFastTable(const BodyPart& part)
    {
        std::vector<std::optional<PlainRow>> plain;
        plain.reserve(size_t(part.rows.size()));
        QStringList sampleHtml;
        QList<PlainRow> sample;
        for (const QString& row : part.rows) {
            plain.push_back(ParsePlainRow(row));
            if (!plain.back() || sample.size() >= kSampleRows)
                continue;
            const QString html = SampleRowHtml(*plain.back());
            // A sample is kept only when its HTML parses back as a plain row, so geometry is read
            // from rows of the same shape as those painted.
            if (const std::optional<PlainRow> again = ParsePlainRow(html)) {
                sampleHtml << html;
                sample << *again;
            }
        }
        // Fewer than two usable samples give too little to read the geometry from.
        if (sample.size() < 2)
            return false;
        const std::shared_ptr<const TableGeometry> geometry =
            TableGeometry::Read(laidOut(m_body.tableHtml(part.tableTop, sampleHtml)), sample);
        if (!geometry)
            return false;
        addRuns(part, plain, geometry);
        m_fast = true;
        return true;
    }

    // The runs of plain rows painted from their texts, the other rows laid out as HTML between them.
    void addRuns(const BodyPart& part, std::vector<std::optional<PlainRow>>& plain,
                 const std::shared_ptr<const TableGeometry>& geometry)
    {
        const size_t count = plain.size();
        // Rows go in maximal runs of one kind. For example, plain, plain, other, plain gives runs
        // [0,2), [2,3) and [3,4); only the run reaching the end is last of the table, and an HTML
        // run after row 0 continues it.
        for (size_t first = 0; first < count;) {
            size_t end = first;
            while (end < count && bool(plain.at(end)) == bool(plain.at(first)))
                ++end;
            if (plain.at(first))
                addFastRows(plain, first, end, end == count, geometry);
            else
                addChunks(part.tableTop, part.rows.mid(qsizetype(first), qsizetype(end - first)), first > 0);
            first = end;
        }
    }

    void addFastRows(std::vector<std::optional<PlainRow>>& plain, size_t first, size_t end, bool lastOfTable,
                     const std::shared_ptr<const TableGeometry>& geometry)
    {
        QList<PlainRow> rows;
        rows.reserve(qsizetype(end - first));
        // Rows are moved out of `plain`, which is why it is taken by non-const reference.
        for (size_t i = first; i < end; ++i)
            rows.append(std::move(*plain.at(i)));
        auto fast = std::make_shared<FastRows>(geometry, std::move(rows), lastOfTable);
        // One measured chunk and one step per kRowsPerChunk rows, as StepsOf counts them.
        for (int from = 0; from < fast->rowCount(); from += kRowsPerChunk) {
            fast->measure(from, qMin(fast->rowCount(), from + kRowsPerChunk));
            m_steps.step();
        }
        // The sample's own document paints the header rows.
        std::shared_ptr<QTextDocument> sample(geometry, const_cast<QTextDocument*>(&geometry->sample()));
        m_document.m_pieces.push_back({sample, true, first > 0, std::move(fast)});
    }

    ReportDocument& m_document;
    const BodyParts& m_body;
    OptionalProgress& m_steps;
    bool m_fast = false;
};

namespace {

// A step for every chunk of rows and every other part.
int StepsOf(const BodyParts& body)
{
    int steps = 0;
    for (const BodyPart& part : body.parts)
        steps += part.isTable() ? int((part.rows.size() + kRowsPerChunk - 1) / kRowsPerChunk) : 1;
    return steps;
}

} // namespace

void ReportDocument::layOut(core::Prompter* progress)
{
    const BodyParts body = SplitBody(m_template.body);
    OptionalProgress steps(progress, QStringLiteral("排版报表“%1”").arg(m_title), StepsOf(body));
    Builder builder(*this, body, steps);
    // When the first build reports that fast rows would not match the evened columns, every table
    // is laid out as HTML chunks instead.
    if (!builder.build(true))
        builder.build(false);
    // A body with no part holding more than whitespace still gets one piece of its whole HTML, so
    // there is something to put on pages.
    if (m_pieces.empty()) {
        BodyParts whole;
        whole.parts.append({m_template.body, {}, {}});
        Builder(*this, whole, steps).build(false);
    }
    m_pages = Paginate(m_pieces, bodyRect().height(), m_title);
}

QString ReportDocument::plainText() const
{
    QStringList texts;
    for (const LaidOutPiece& piece : m_pieces)
        texts << (piece.fast ? piece.fast->plainText() : piece.document->toPlainText());
    return texts.join(QLatin1Char('\n'));
}

QSizeF ReportDocument::pageSize() const
{
    // Both sizes come from the page layout at kDpi, the pixels all pieces are laid out in.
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
    // Slices are placed relative to the body's top left, so the painter is moved into the margins
    // first.
    painter.translate(body.topLeft());
    for (const PageSlice& slice : m_pages.value(page))
        PaintSlice(painter, m_pieces.at(size_t(slice.piece)), slice);
    painter.restore();
    // Header and footer are painted after the restore, in page coordinates, since they sit outside
    // the body.
    paintSection(painter, m_template.header, page, true);
    paintSection(painter, m_template.footer, page, false);
}

// The header sits above the body, the footer below it, both in the margins, as wide as the body.
void ReportDocument::paintSection(QPainter& painter, const QString& html, int page, bool atTop) const
{
    if (html.isEmpty())
        return;
    QString text = html;
    // Pages count from 0 here, so page 0 of a 3-page report shows 1 and 3.
    text.replace(QStringLiteral("{{Page}}"), QString::number(page + 1))
        .replace(QStringLiteral("{{Pages}}"), QString::number(pageCount()));
    const std::unique_ptr<QTextDocument> section = newTextDocument();
    section->setDefaultFont(ReportDefaultFont(9));
    section->setHtml(text);
    const QRectF body = bodyRect();
    section->setTextWidth(body.width());
    const qreal height = section->size().height();
    // The header ends kSectionGap above the body, clamped to the sheet's top. For example, a body
    // top of 96 and a header 30 high give about 96 − 11.34 − 30 ≈ 54.7; a header 100 high gives 0.
    // The footer starts kSectionGap below the body.
    const qreal top = atTop ? qMax(0.0, body.top() - kSectionGap - height) : body.bottom() + kSectionGap;
    painter.save();
    painter.translate(body.left(), top);
    QAbstractTextDocumentLayout::PaintContext context;
    // Text without its own colour is painted black whatever the painter's palette.
    context.palette.setColor(QPalette::Text, Qt::black);
    section->documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace bidreview::reportrender
