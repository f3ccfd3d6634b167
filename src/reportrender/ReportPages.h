#pragma once

#include <QList>
#include <QTextDocument>
#include <memory>
#include <vector>

namespace bidreview::reportrender {

class FastRows;

// A piece of the body (see HtmlPiece) laid out as wide as the page's body, without pages of its own. A run
// of plain rows of a long table is painted from its texts (fast), its document then the table's sample
// (its header rows and a few rows).
struct LaidOutPiece
{
    std::shared_ptr<QTextDocument> document;
    bool tableChunk = false;
    bool continuesTable = false;
    std::shared_ptr<FastRows> fast;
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
//
// Throws core::EngineError naming the template `title` when a page cannot take any of the body (a header
// taller than the page would add pages forever) and when the pages would pass kMaxReportPages.
QList<PageSlices> Paginate(const std::vector<LaidOutPiece>& pieces, qreal pageHeight,
                           const QString& title = {});

// Far more than a tender's longest review table prints, and few enough that a runaway template stops in
// seconds with bounded memory.
constexpr int kMaxReportPages = 100000;

// Paints the stretch with its top `at` below the painter's origin.
void PaintSlice(QPainter& painter, const QTextDocument& document, const PageSlice& slice);
void PaintSlice(QPainter& painter, const LaidOutPiece& piece, const PageSlice& slice);

} // namespace bidreview::reportrender
