#pragma once

#include <QList>
#include <QTextDocument>
#include <memory>
#include <vector>

namespace bidreview::reportrender {

// A piece of the body (see HtmlPiece) laid out as wide as the page's body, without pages of its own.
struct LaidOutPiece
{
    std::unique_ptr<QTextDocument> document;
    bool tableChunk = false;
    bool continuesTable = false;
};

// A stretch of a piece on a page: its layout from `from` to `to` (pixels from the piece's top) painted
// `at` below the top of the page's body. Where a table row's edge is an edge of the stretch, a little more
// is painted (bleedTop, bleedBottom), so its border line is not cut off.
struct PageSlice
{
    int piece = 0;
    qreal from = 0;
    qreal to = 0;
    qreal at = 0;
    qreal bleedTop = 0;
    qreal bleedBottom = 0;
};

using PageSlices = QList<PageSlice>;

// The pieces put on pages of the body's height: a long table's header rows at the top of every page it
// continues on, its rows kept whole unless one is taller than a page (then cut between text lines),
// "page-break-before" and "page-break-after: always" obeyed. Always at least one page.
QList<PageSlices> Paginate(const std::vector<LaidOutPiece>& pieces, qreal pageHeight);

// Paints the stretch with its top `at` below the painter's origin.
void PaintSlice(QPainter& painter, const QTextDocument& document, const PageSlice& slice);

} // namespace bidreview::reportrender
