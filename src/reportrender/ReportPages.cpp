#include "reportrender/ReportPages.h"

#include "core/EngineError.h"
#include "reportrender/FastRows.h"
#include "reportrender/PageBands.h"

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

// Room a stretch taller than a page needs to begin on a page rather than on the next.
constexpr qreal kTallStart = 60;

class Paginator final
{
  public:
    Paginator(const std::vector<LaidOutPiece>& pieces, qreal pageHeight, const QString& title)
        : m_pieces(pieces), m_height(qMax<qreal>(pageHeight, 10)), m_title(title)
    {
        m_pages.append(PageSlices());
    }

    QList<PageSlices> run()
    {
        for (int i = 0; i < int(m_pieces.size()); ++i) {
            m_piece = i;
            m_cuts.reset();
            if (m_pieces.at(i).fast)
                placeChunk(m_pieces.at(i).fast->bands());
            else if (m_pieces.at(i).tableChunk)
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
        if (m_pages.size() >= kMaxReportPages)
            throw core::EngineError(QStringLiteral("报表“%1”超过 %2 页，已停止排版。请检查模板。")
                                        .arg(m_title)
                                        .arg(kMaxReportPages));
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
            const qreal cut = room() > kSlack ? cuts(band).before(band.from, band.from + room()) : band.from;
            if (cut > band.from) {
                Band part = band;
                part.to = cut;
                put(part, bleedTop, 0);
                band.from = cut;
                bleedTop = 0;
            } else if (m_y <= headerHeight() + kSlack) {
                // Only the repeated header is on this page and nothing more fits: every next page is the
                // same.
                throw core::EngineError(
                    QStringLiteral("模板“%1”的页面放不下表头。请减小页边距、表头或字号。").arg(m_title));
            }
            newPage();
        }
        put(band, bleedTop, bleed);
        if (band.breakAfter)
            m_breakPending = true;
    }

    // A row painted from its texts has its own lines; any other band those of its piece's document.
    const LineCuts& cuts(const Band& band)
    {
        const FastRows* fast = m_pieces.at(m_piece).fast.get();
        if (fast && band.row >= 0 && (!m_cuts || m_cutsRow != band.row)) {
            m_cuts = std::make_unique<LineCuts>(fast->rowLines(band.row));
            m_cutsRow = band.row;
        } else if (!m_cuts) {
            m_cuts = std::make_unique<LineCuts>(*m_pieces.at(m_piece).document);
        }
        return *m_cuts;
    }

    const std::vector<LaidOutPiece>& m_pieces;
    qreal m_height;
    QString m_title;
    QList<PageSlices> m_pages;
    qreal m_y = 0;
    int m_piece = 0;
    bool m_breakPending = false;
    // The header rows of the table being placed, repeated at the top of each page it goes on to.
    Band m_headerBand;
    const Band* m_header = nullptr;
    int m_headerPiece = 0;
    std::unique_ptr<LineCuts> m_cuts;
    int m_cutsRow = -1;
};

} // namespace

QList<PageSlices> Paginate(const std::vector<LaidOutPiece>& pieces, qreal pageHeight, const QString& title)
{
    return Paginator(pieces, pageHeight, title).run();
}

void PaintSlice(QPainter& painter, const LaidOutPiece& piece, const PageSlice& slice)
{
    if (piece.fast)
        piece.fast->paint(painter, slice);
    else
        PaintSlice(painter, *piece.document, slice);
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
