/*
 * Gives the pieces of one chunked table the same column widths. EvenChunkColumns groups the pieces
 * into tables: a piece marked tableChunk that does not continue a table, followed by each piece
 * that does. EvenTable measures every piece's laid-out columns with ColumnWidths and, when they
 * differ, sets percentage constraints taken from each column's widest on every piece and lays them
 * out again.
 */
#include "reportrender/ChunkColumns.h"

#include <QAbstractTextDocumentLayout>
#include <QTextFrame>
#include <QTextTable>

namespace bidreview::reportrender {

namespace {

// Less than this apart, two chunks' columns look the same.
constexpr qreal kSame = 0.5;

// The first table among the root frame's child frames; nullptr when the piece holds none.
QTextTable* TableOf(const LaidOutPiece& piece)
{
    for (QTextFrame* frame : piece.document->rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            return table;
    return nullptr;
}

// The columns' widths as laid out: from the left of one column's first cell to the next one's.
QList<qreal> ColumnWidths(const LaidOutPiece& piece)
{
    QTextTable* table = TableOf(piece);
    if (!table)
        return {};
    QAbstractTextDocumentLayout* layout = piece.document->documentLayout();
    QList<qreal> lefts;
    for (int c = 0; c < table->columns(); ++c)
        lefts << layout->blockBoundingRect(table->cellAt(0, c).firstCursorPosition().block()).left();
    // The table frame's right edge closes the last column, so n columns give n + 1 edges and n
    // widths.
    lefts << layout->frameBoundingRect(table).right();
    QList<qreal> widths;
    for (int c = 0; c < table->columns(); ++c)
        widths << lefts.at(c + 1) - lefts.at(c);
    return widths;
}

bool Same(const QList<qreal>& a, const QList<qreal>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (qAbs(a.at(i) - b.at(i)) > kSame)
            return false;
    return true;
}

bool EvenTable(const std::vector<LaidOutPiece>& pieces, size_t first, size_t end)
{
    const QList<qreal> firstWidths = ColumnWidths(pieces.at(first));
    QList<qreal> widest = firstWidths;
    bool differ = false;
    for (size_t i = first + 1; i < end; ++i) {
        const QList<qreal> widths = ColumnWidths(pieces.at(i));
        if (widths.size() != widest.size())
            return false; // not one table after all: leave it as laid out
        // Each chunk is compared with the first one, while widest still collects every column's
        // maximum over all chunks.
        differ = differ || !Same(widths, firstWidths);
        for (qsizetype c = 0; c < widths.size(); ++c)
            widest[c] = qMax(widest.at(c), widths.at(c));
    }
    // A table of one piece, or one whose chunks agree within kSame, is left as laid out.
    if (!differ)
        return false;
    qreal total = 0;
    for (const qreal width : widest)
        total += width;
    QList<QTextLength> columns;
    // Percentages of the summed widths: widest 100 and 300 give 25% and 75%.
    for (const qreal width : widest)
        columns << QTextLength(QTextLength::PercentageLength, 100 * width / total);
    for (size_t i = first; i < end; ++i) {
        QTextTable* table = TableOf(pieces.at(i));
        QTextTableFormat format = table->format();
        format.setColumnWidthConstraints(columns);
        table->setFormat(format);
        // Asking for the size makes the layout run again with the new constraints.
        pieces.at(i).document->documentLayout()->documentSize();
    }
    return true;
}

} // namespace

bool EvenChunkColumns(const std::vector<LaidOutPiece>& pieces)
{
    bool evened = false;
    for (size_t first = 0; first < pieces.size(); ++first) {
        if (!pieces.at(first).tableChunk || pieces.at(first).continuesTable)
            continue;
        size_t end = first + 1;
        while (end < pieces.size() && pieces.at(end).continuesTable)
            ++end;
        evened = EvenTable(pieces, first, end) || evened;
        // Jumps to the group's last piece, so ++first lands on end.
        first = end - 1;
    }
    return evened;
}

} // namespace bidreview::reportrender
