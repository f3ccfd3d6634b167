#include "reportrender/ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <limits>

namespace bidreview::reportrender {

namespace {

// Rounding in the layout must not push a row that fits onto the next page.
constexpr qreal kSlack = 0.01;
// Half a border line and some: what a table row's stretch paints beyond its edges.
constexpr qreal kRowBleed = 1.5;
// Room a stretch taller than a page needs to begin on a page rather than on the next.
constexpr qreal kTallStart = 60;

// A stretch of a piece that goes on a page whole unless it is taller than a page.
struct Band
{
    qreal from = 0;
    qreal to = 0;
    bool breakBefore = false;
    bool breakAfter = false;
    qreal height() const { return to - from; }
};

bool BreaksBefore(QTextFormat::PageBreakFlags flags)
{
    return flags.testFlag(QTextFormat::PageBreak_AlwaysBefore);
}

bool BreaksAfter(QTextFormat::PageBreakFlags flags)
{
    return flags.testFlag(QTextFormat::PageBreak_AlwaysAfter);
}

// The top-level paragraphs and tables of a piece, each from its top to the next one's.
QList<Band> FlowBands(const QTextDocument& document)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    QList<Band> bands;
    for (QTextFrame::iterator it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        Band band;
        if (QTextFrame* frame = it.currentFrame()) {
            band.from = layout->frameBoundingRect(frame).top();
            band.breakBefore = BreaksBefore(frame->frameFormat().pageBreakPolicy());
            band.breakAfter = BreaksAfter(frame->frameFormat().pageBreakPolicy());
        } else {
            band.from = layout->blockBoundingRect(it.currentBlock()).top();
            band.breakBefore = BreaksBefore(it.currentBlock().blockFormat().pageBreakPolicy());
            band.breakAfter = BreaksAfter(it.currentBlock().blockFormat().pageBreakPolicy());
        }
        if (bands.isEmpty())
            band.from = 0;
        else
            bands.last().to = band.from;
        bands.append(band);
    }
    if (!bands.isEmpty())
        bands.last().to = layout->documentSize().height();
    return bands;
}

// The rows of a table chunk: its header rows as one band, then every body row.
struct TableBands
{
    Band header;
    QList<Band> rows;
};

class RowEdges final
{
  public:
    RowEdges(const QTextTable& table, QAbstractTextDocumentLayout& layout) : m_table(table), m_layout(layout)
    {
    }

    qreal top(int row) const
    {
        qreal top = std::numeric_limits<qreal>::max();
        for (int c = 0; c < m_table.columns(); ++c) {
            const QTextTableCell cell = m_table.cellAt(row, c);
            if (cell.row() == row)
                top = qMin(top, m_layout.blockBoundingRect(cell.firstCursorPosition().block()).top());
        }
        return top;
    }

    qreal bottom(int row) const
    {
        qreal bottom = 0;
        for (int c = 0; c < m_table.columns(); ++c) {
            const QTextTableCell cell = m_table.cellAt(row, c);
            if (cell.row() + cell.rowSpan() - 1 == row)
                bottom = qMax(bottom, m_layout.blockBoundingRect(cell.lastCursorPosition().block()).bottom());
        }
        return bottom;
    }

    // The border line between a row and the one above it: halfway between their texts, the paddings
    // on either side being alike.
    qreal between(int row) const { return (bottom(row - 1) + top(row)) / 2; }

  private:
    const QTextTable& m_table;
    QAbstractTextDocumentLayout& m_layout;
};

TableBands ChunkBands(const QTextDocument& document, bool lastOfTable)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const QTextTable* table = nullptr;
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable*>(frame)))
            break;
    TableBands bands;
    if (!table) {
        bands.header = {0, 0};
        bands.rows = FlowBands(document);
        Q_UNUSED(lastOfTable);
        return bands;
    }
    const RowEdges edges(*table, *layout);
    const int headerRows = qBound(0, table->format().headerRowCount(), table->rows());
    QList<qreal> lines{0};
    for (int r = 1; r < table->rows(); ++r)
        lines << edges.between(r);
    // A chunk followed by another of its table ends on its last row's border line, as a row does that
    // the next one follows; the table's last chunk keeps the space below.
    const qreal halfGap = table->rows() > 1 ? edges.top(1) - edges.between(1) : 0;
    lines << (lastOfTable || table->rows() < 2
                  ? layout->frameBoundingRect(const_cast<QTextTable*>(table)).bottom()
                  : edges.bottom(table->rows() - 1) + halfGap);
    bands.header = {0, lines.at(headerRows)};
    bands.header.breakBefore = BreaksBefore(table->format().pageBreakPolicy());
    for (int r = headerRows; r < table->rows(); ++r)
        bands.rows.append({lines.at(r), lines.at(r + 1)});
    if (!bands.rows.isEmpty())
        bands.rows.last().breakAfter = BreaksAfter(table->format().pageBreakPolicy());
    return bands;
}

// Where a stretch taller than the room left may be cut: never through a line of text.
class LineCuts final
{
  public:
    explicit LineCuts(const QTextDocument& document)
    {
        QAbstractTextDocumentLayout* layout = document.documentLayout();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QTextLayout* lines = block.layout();
            if (!lines)
                continue;
            const qreal top = layout->blockBoundingRect(block).top();
            for (int i = 0; i < lines->lineCount(); ++i) {
                const QRectF line = lines->lineAt(i).rect();
                m_lines.append({top + line.top(), top + line.bottom()});
            }
        }
        std::sort(m_lines.begin(), m_lines.end(), [](const Line& a, const Line& b) { return a.top < b.top; });
    }

    // The lowest place at or above limit, below from, that cuts no line; limit when a line is taller
    // than the whole stretch.
    qreal before(qreal from, qreal limit) const
    {
        qreal cut = limit;
        for (bool moved = true; moved;) {
            moved = false;
            const auto first = std::lower_bound(m_lines.cbegin(), m_lines.cend(), from,
                                                [](const Line& line, qreal y) { return line.top < y; });
            for (auto it = first; it != m_lines.cend() && it->top < cut; ++it)
                if (it->bottom > cut + kSlack) {
                    cut = it->top;
                    moved = true;
                }
        }
        return cut > from + 1 ? cut : limit;
    }

  private:
    struct Line
    {
        qreal top;
        qreal bottom;
    };
    QList<Line> m_lines;
};

class Paginator final
{
  public:
    Paginator(const std::vector<LaidOutPiece>& pieces, qreal pageHeight)
        : m_pieces(pieces), m_height(qMax<qreal>(pageHeight, 10))
    {
        m_pages.append(PageSlices());
    }

    QList<PageSlices> run()
    {
        for (int i = 0; i < int(m_pieces.size()); ++i) {
            m_piece = i;
            m_cuts.reset();
            if (m_pieces.at(i).tableChunk)
                placeChunk(ChunkBands(*m_pieces.at(i).document, lastOfTable(i)));
            else
                for (const Band& band : FlowBands(*m_pieces.at(i).document))
                    placeBand(band, 0);
        }
        return m_pages;
    }

  private:
    bool lastOfTable(int piece) const
    {
        return m_pieces.size() <= size_t(piece + 1) || !m_pieces.at(size_t(piece) + 1).continuesTable;
    }

    qreal room() const { return m_height - m_y; }
    bool fits(qreal height) const { return height <= room() + kSlack; }

    void newPage()
    {
        m_pages.append(PageSlices());
        m_y = 0;
        m_breakPending = false;
        if (m_header)
            put(*m_header, kRowBleed, kRowBleed);
    }

    // A band right below the last one of the same piece joins it: a page paints each piece once.
    void put(const Band& band, qreal bleedTop, qreal bleedBottom)
    {
        const int piece = m_header && &band == m_header ? m_headerPiece : m_piece;
        PageSlices& page = m_pages.last();
        if (!page.isEmpty() && page.last().piece == piece && qAbs(page.last().to - band.from) < kSlack &&
            qAbs(page.last().at + page.last().to - page.last().from - m_y) < kSlack) {
            page.last().to = band.to;
            page.last().bleedBottom = bleedBottom;
        } else {
            page.append({piece, band.from, band.to, m_y, bleedTop, bleedBottom});
        }
        m_y += band.height();
    }

    void placeChunk(const TableBands& bands)
    {
        const bool first = !m_pieces.at(m_piece).continuesTable;
        m_headerBand = bands.header;
        if (first) {
            m_header = nullptr;
            const qreal firstRow = bands.rows.isEmpty() ? 0 : bands.rows.first().height();
            startBand(bands.header, bands.header.height() + qMin(firstRow, m_height / 2));
            put(bands.header, kRowBleed, kRowBleed);
        }
        m_header = &m_headerBand;
        m_headerPiece = m_piece;
        const bool last = lastOfTable(m_piece);
        for (Band row : bands.rows) {
            row.breakAfter = row.breakAfter && last;
            placeBand(row, kRowBleed);
        }
        if (last)
            m_header = nullptr;
    }

    // Starts a new page when the band must or cannot begin on this one.
    void startBand(const Band& band, qreal needed)
    {
        if ((m_breakPending || band.breakBefore) && m_y > 0)
            newPage();
        else if (!fits(needed) && m_y > headerHeight())
            newPage();
    }

    qreal headerHeight() const { return m_header ? m_header->height() : 0; }

    void placeBand(Band band, qreal bleed)
    {
        // A band no page holds starts where it is, once there is room for a few of its lines.
        const bool tall = band.height() > m_height - headerHeight();
        startBand(band, tall ? qMin(kTallStart, m_height - headerHeight()) : band.height());
        // Where a band is cut, nothing is painted beyond the cut: the lines there belong to the other page.
        qreal bleedTop = bleed;
        while (!fits(band.height())) {
            const qreal cut = cuts().before(band.from, band.from + room());
            Band part = band;
            part.to = cut;
            put(part, bleedTop, 0);
            band.from = cut;
            bleedTop = 0;
            newPage();
        }
        put(band, bleedTop, bleed);
        if (band.breakAfter)
            m_breakPending = true;
    }

    const LineCuts& cuts()
    {
        if (!m_cuts)
            m_cuts = std::make_unique<LineCuts>(*m_pieces.at(m_piece).document);
        return *m_cuts;
    }

    const std::vector<LaidOutPiece>& m_pieces;
    qreal m_height;
    QList<PageSlices> m_pages;
    qreal m_y = 0;
    int m_piece = 0;
    bool m_breakPending = false;
    // The header rows of the table being placed, repeated at the top of each page it goes on to.
    Band m_headerBand;
    const Band* m_header = nullptr;
    int m_headerPiece = 0;
    std::unique_ptr<LineCuts> m_cuts;
};

} // namespace

QList<PageSlices> Paginate(const std::vector<LaidOutPiece>& pieces, qreal pageHeight)
{
    return Paginator(pieces, pageHeight).run();
}

void PaintSlice(QPainter& painter, const QTextDocument& document, const PageSlice& slice)
{
    // Without a bleed the edge moves in a little: a line that only touches it is not painted (a PDF
    // would keep its clipped text).
    const qreal top = slice.bleedTop > 0 ? slice.from - slice.bleedTop : slice.from + kSlack;
    const qreal bottom = slice.bleedBottom > 0 ? slice.to + slice.bleedBottom : slice.to - kSlack;
    const QRectF source(0, top, document.textWidth(), bottom - top);
    painter.save();
    painter.translate(0, slice.at - slice.from);
    painter.setClipRect(source, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = source;
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace bidreview::reportrender
