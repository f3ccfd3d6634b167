/*
 * Divides a laid-out QTextDocument into bands, the stretches a paginator keeps together, and finds
 * where a stretch may be cut between lines. FlowBands covers a piece's top-level blocks and frames
 * end to end. ChunkBands turns a table chunk into one header band and one band per body row,
 * bounded by the border lines that RowEdges places between rows. LineCuts gathers every line of
 * text and picks a cut that crosses none of them. All of these read positions from the document's
 * own layout.
 */
#include "reportrender/PageBands.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>
#include <limits>

namespace bidreview::reportrender {

namespace {

bool BreaksBefore(QTextFormat::PageBreakFlags flags)
{
    return flags.testFlag(QTextFormat::PageBreak_AlwaysBefore);
}

bool BreaksAfter(QTextFormat::PageBreakFlags flags)
{
    return flags.testFlag(QTextFormat::PageBreak_AlwaysAfter);
}

} // namespace

// Each band runs from its element's top to the next element's top, so the bands tile the piece
// with no gaps: the first starts at 0 whatever its margin, and the last ends at the document's
// height.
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
        // The previous band is closed here, because its end is known only once the next element's
        // top is.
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

QTextTable* FirstTable(const QTextDocument& document)
{
    for (QTextFrame* frame : document.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    return nullptr;
}

// Only cells that start in this row count, so a cell spanning down from a row above does not pull
// the top up; a row where every cell spans from above gives the largest qreal.
qreal RowEdges::top(int row) const
{
    qreal top = std::numeric_limits<qreal>::max();
    for (int c = 0; c < m_table.columns(); ++c) {
        const QTextTableCell cell = m_table.cellAt(row, c);
        if (cell.row() == row)
            top = qMin(top, m_layout.blockBoundingRect(cell.firstCursorPosition().block()).top());
    }
    return top;
}

// Only cells whose span ends in this row count, so a cell spanning several rows sets the bottom of
// its last row; 0 when no cell ends here.
qreal RowEdges::bottom(int row) const
{
    qreal bottom = 0;
    for (int c = 0; c < m_table.columns(); ++c) {
        const QTextTableCell cell = m_table.cellAt(row, c);
        if (cell.row() + cell.rowSpan() - 1 == row)
            bottom = qMax(bottom, m_layout.blockBoundingRect(cell.lastCursorPosition().block()).bottom());
    }
    return bottom;
}

TableBands ChunkBands(const QTextDocument& document, bool lastOfTable)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    const QTextTable* table = FirstTable(document);
    TableBands bands;
    // A piece without a table is paged as flowing text: an empty header at the top, then one band
    // per top-level element.
    if (!table) {
        bands.header = {0, 0};
        bands.rows = FlowBands(document);
        Q_UNUSED(lastOfTable);
        return bands;
    }
    const RowEdges edges(*table, *layout);
    // A header count beyond the table's rows is clamped, so a table made wholly of header rows
    // gives no body bands.
    const int headerRows = qBound(0, table->format().headerRowCount(), table->rows());
    // lines[r] is the border above row r and the last entry is the chunk's end. For 3 rows with 1
    // header row, lines = {0, between(1), between(2), end}: the header is {0, between(1)} and the
    // body bands are {between(1), between(2)} and {between(2), end}.
    QList<qreal> lines{0};
    for (int r = 1; r < table->rows(); ++r)
        lines << edges.between(r);
    // A chunk followed by another of its table ends on its last row's border line, as a row does that
    // the next one follows; the table's last chunk keeps the space below.
    const qreal halfGap = table->rows() > 1 ? edges.top(1) - edges.between(1) : 0;
    // With a single row there is no border to measure the gap from, so the frame's bottom ends it.
    lines << (lastOfTable || table->rows() < 2
                  ? layout->frameBoundingRect(const_cast<QTextTable*>(table)).bottom()
                  : edges.bottom(table->rows() - 1) + halfGap);
    bands.header = {0, lines.at(headerRows)};
    // The table's break-before goes on the header band, the first thing the chunk puts on a page.
    bands.header.breakBefore = BreaksBefore(table->format().pageBreakPolicy());
    for (int r = headerRows; r < table->rows(); ++r)
        bands.rows.append({lines.at(r), lines.at(r + 1)});
    // Only the last body row carries the table's break-after, so the page breaks after the whole
    // table and not after each row.
    if (!bands.rows.isEmpty())
        bands.rows.last().breakAfter = BreaksAfter(table->format().pageBreakPolicy());
    return bands;
}

// Lines come from every block, those in table cells included, each line's rect offset by its
// block's top; sorting by top lets before() find the first line at or below a point by binary
// search.
LineCuts::LineCuts(const QTextDocument& document)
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
    std::sort(m_lines.begin(), m_lines.end(),
              [](const TextLine& a, const TextLine& b) { return a.top < b.top; });
}

// The caller's lines, sorted by top as before() requires.
LineCuts::LineCuts(QList<TextLine> lines) : m_lines(std::move(lines))
{
    std::sort(m_lines.begin(), m_lines.end(),
              [](const TextLine& a, const TextLine& b) { return a.top < b.top; });
}

qreal LineCuts::before(qreal from, qreal limit) const
{
    qreal cut = limit;
    // Moving the cut up to a line's top can land it inside a line already passed, which starts
    // higher and ends lower, so the scan repeats until a pass moves nothing. With from 0, limit
    // 40, line A from 10 to 30 and B from 20 to 50, the first pass moves the cut to 20, which A
    // crosses; the second moves it to 10.
    for (bool moved = true; moved;) {
        moved = false;
        const auto first = std::lower_bound(m_lines.cbegin(), m_lines.cend(), from,
                                            [](const TextLine& line, qreal y) { return line.top < y; });
        for (auto it = first; it != m_lines.cend() && it->top < cut; ++it)
            if (it->bottom > cut + kSlack) {
                cut = it->top;
                moved = true;
            }
    }
    // A cut within one unit of from would leave almost nothing above it, as when one line is
    // taller than the room; limit is returned instead, cutting through that line.
    return cut > from + 1 ? cut : limit;
}

} // namespace bidreview::reportrender
