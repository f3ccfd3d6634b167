/*
 * Paints long report tables without laying each row out through QTextDocument. TableGeometry::Read
 * studies a sample document with header rows and a few body rows, reads column positions, fonts
 * and spacings from it, and keeps the result only when its own QTextLayout measurements reproduce
 * the sample's row bands. FastRows measures its rows with that geometry into m_tops, hands them
 * out as bands for paging, and paints each page slice: header rows from the sample document, body
 * rows and border lines straight with QPainter. bands() reads m_tops for every row, so measure()
 * must have covered all rows first.
 */
#include "reportrender/FastRows.h"

#include "reportrender/ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextTable>
#include <algorithm>

namespace bidreview::reportrender {

namespace {

// Heights QTextDocument gives and these are multiples of 1/64 pixel; anything further apart differs.
constexpr qreal kExact = 0.001;
// Texts longer than this are seldom repeated: not worth keeping their heights.
constexpr qsizetype kRememberedText = 200;
// The height cache is emptied when it holds more than this many entries, then refills from the
// rows that follow.
constexpr qsizetype kRememberedTexts = 50000;
// A row this tall is painted a paragraph at a time from where each begins, not laid out from its top on
// every page it spans.
constexpr qreal kTallRow = 3000;

// Lays a paragraph out as QTextDocument lays out a cell's block: lines as wide as the column, one below the
// other. Returns its height.
qreal LayOutParagraph(QTextLayout& layout, qreal width, bool leading)
{
    layout.beginLayout();
    qreal y = 0;
    // Each line takes the full column width and sits directly below the one before; the height is
    // the sum of line heights, with leading counted only when leading is true.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(leading);
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return y;
}

// Lines outside the stretch painted are left out, as QTextDocument leaves them: a PDF would keep their
// clipped text, which a reader copying from the page would get twice.
QRectF ClipBand(qreal top, qreal bottom)
{
    // Only top and bottom bound the clip; the huge horizontal extent keeps every line's width
    // inside it.
    return QRectF(-1e6, top, 2e6, bottom - top);
}

QFont FontOfBlock(const QTextBlock& block)
{
    const QTextBlock::iterator first = block.begin();
    // A block without fragments, such as an empty cell, falls back to the block's own character
    // format.
    return (first.atEnd() ? block.charFormat() : first.fragment().charFormat()).font();
}

} // namespace

std::shared_ptr<const TableGeometry> TableGeometry::Read(std::shared_ptr<QTextDocument> sample,
                                                         const QList<PlainRow>& sampleRows)
{
    const QTextTable* table = FirstTable(*sample);
    if (!table)
        return {};
    const int header = table->format().headerRowCount();
    // The sample must have at least one header row, at least two body rows matching sampleRows one
    // to one, and the same column count in every row; otherwise an empty pointer is returned.
    if (header < 1 || sampleRows.size() < 2 || table->rows() != header + sampleRows.size())
        return {};
    for (const PlainRow& row : sampleRows)
        if (row.size() != table->columns())
            return {};
    std::shared_ptr<TableGeometry> geometry(new TableGeometry);
    geometry->m_sample = std::move(sample);
    // Columns are read from the first body row, whose index is header.
    if (!geometry->readColumns(*table, header))
        return {};
    QAbstractTextDocumentLayout& layout = *geometry->m_sample->documentLayout();
    const RowEdges edges(*table, layout);
    // Spacing comes from the sample's row edges: m_gap is from the first body row's bottom to the
    // second's top, m_tail from the last row's bottom to the table frame's bottom.
    geometry->m_headerHeight = edges.between(header);
    geometry->m_firstOffset = edges.top(header) - geometry->m_headerHeight;
    geometry->m_gap = edges.top(header + 1) - edges.bottom(header);
    geometry->m_tail =
        layout.frameBoundingRect(const_cast<QTextTable*>(table)).bottom() - edges.bottom(table->rows() - 1);
    geometry->m_chunkEnd = edges.top(1) - edges.between(1);
    const TableBands bands = ChunkBands(geometry->sample(), true);
    // Whether lines include leading is not known beforehand, so both settings are tried and the
    // first whose predicted row heights match the sample is kept; when neither matches no geometry
    // is returned.
    for (const bool leading : {false, true}) {
        geometry->m_leading = leading;
        if (geometry->matches(sampleRows, bands))
            return geometry;
    }
    return {};
}

bool TableGeometry::readColumns(const QTextTable& table, int row)
{
    QAbstractTextDocumentLayout& layout = *m_sample->documentLayout();
    for (int c = 0; c < table.columns(); ++c) {
        const QTextTableCell cell = table.cellAt(row, c);
        const QTextBlock block = cell.firstCursorPosition().block();
        // Spanning cells, or a cell without a laid-out line, make the row unusable as a column
        // template.
        if (cell.columnSpan() != 1 || cell.rowSpan() != 1 || !block.layout() ||
            block.layout()->lineCount() < 1)
            return false;
        Column column;
        column.left = layout.blockBoundingRect(block).left();
        column.width = block.layout()->lineAt(0).width();
        column.font = FontOfBlock(block);
        // Bold is cleared here because fontOf() sets it per cell.
        column.font.setBold(false);
        column.option = block.layout()->textOption();
        m_columns.push_back(column);
    }
    // The border lines lie halfway between two columns' texts, the outer ones as far out.
    const qreal half =
        m_columns.size() > 1 ? (m_columns.at(1).left - m_columns.at(0).left - m_columns.at(0).width) / 2 : 0;
    m_borders << m_columns.front().left - half;
    for (const Column& column : m_columns)
        m_borders << column.left + column.width + half;
    return true;
}

bool TableGeometry::matches(const QList<PlainRow>& rows, const TableBands& bands) const
{
    // The header band must have the measured header height, and each row's band must equal
    // textOffset plus its tallest cell plus what lies below it, within kExact.
    if (bands.rows.size() != rows.size() || qAbs(bands.header.to - m_headerHeight) > kExact)
        return false;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        qreal height = 0;
        for (int c = 0; c < columns(); ++c)
            height = qMax(height, textHeight(c, rows.at(r).at(c)));
        // Each sample row is checked as in the table's last piece, so the last row takes m_tail.
        const qreal band = textOffset(r == 0) + height + below(r + 1 == rows.size(), true);
        if (qAbs(band - bands.rows.at(r).height()) > kExact)
            return false;
    }
    return true;
}

qreal TableGeometry::below(bool lastOfPiece, bool lastOfTable) const
{
    // Inside a piece a row takes half the gap below its text; the piece's last row takes m_tail
    // when the table ends there, else m_chunkEnd.
    if (!lastOfPiece)
        return m_gap / 2;
    return lastOfTable ? m_tail : m_chunkEnd;
}

QFont TableGeometry::fontOf(int column, const PlainCell& cell) const
{
    QFont font = m_columns.at(size_t(column)).font;
    font.setBold(cell.bold);
    return font;
}

QTextOption TableGeometry::optionOf(int column, const PlainCell& cell) const
{
    QTextOption option = m_columns.at(size_t(column)).option;
    option.setAlignment(cell.align);
    return option;
}

qreal TableGeometry::textHeight(int column, const PlainCell& cell) const
{
    const QFont font = fontOf(column, cell);
    const QTextOption option = optionOf(column, cell);
    qreal height = 0;
    // Paragraphs are split at QChar::LineSeparator and their heights added, the same split
    // addLines(), paintCell() and paintTallRow() use.
    for (const QString& paragraph : cell.text.split(QChar::LineSeparator)) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        height += LayOutParagraph(layout, columnWidth(column), m_leading);
    }
    return height;
}

void TableGeometry::addLines(int column, const PlainCell& cell, qreal top, QList<TextLine>& lines) const
{
    const QFont font = fontOf(column, cell);
    const QTextOption option = optionOf(column, cell);
    for (const QString& paragraph : cell.text.split(QChar::LineSeparator)) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        const qreal height = LayOutParagraph(layout, columnWidth(column), m_leading);
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QRectF line = layout.lineAt(i).rect();
            // Line rectangles are relative to their paragraph, so top is added, then moved down by
            // the paragraph's height.
            lines.append({top + line.top(), top + line.bottom()});
        }
        top += height;
    }
}

void TableGeometry::paintCell(QPainter& painter, int column, const PlainCell& cell, qreal top, qreal clipTop,
                              qreal clipBottom) const
{
    const QFont font = fontOf(column, cell);
    const QTextOption option = optionOf(column, cell);
    const qreal left = m_columns.at(size_t(column)).left;
    for (const QString& paragraph : cell.text.split(QChar::LineSeparator)) {
        // A paragraph starting below the clip ends the loop; those ending above clipTop are laid
        // out for their height but not drawn.
        if (top > clipBottom)
            return;
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        const qreal height = LayOutParagraph(layout, columnWidth(column), m_leading);
        if (top + height >= clipTop)
            layout.draw(&painter, QPointF(left, top), {}, ClipBand(clipTop, clipBottom));
        top += height;
    }
}

qreal TableGeometry::paragraphHeight(int column, const PlainCell& cell, const QString& paragraph) const
{
    QTextLayout layout(paragraph, fontOf(column, cell));
    layout.setTextOption(optionOf(column, cell));
    return LayOutParagraph(layout, columnWidth(column), m_leading);
}

void TableGeometry::paintParagraph(QPainter& painter, int column, const PlainCell& cell,
                                   const QString& paragraph, qreal top, qreal clipTop, qreal clipBottom) const
{
    QTextLayout layout(paragraph, fontOf(column, cell));
    layout.setTextOption(optionOf(column, cell));
    LayOutParagraph(layout, columnWidth(column), m_leading);
    layout.draw(&painter, QPointF(m_columns.at(size_t(column)).left, top), {}, ClipBand(clipTop, clipBottom));
}

// A row's top line is the bottom line of the row above or of the header rows, painted with them.
void TableGeometry::paintBorders(QPainter& painter, qreal top, qreal bottom) const
{
    for (const qreal x : m_borders)
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
    // The bottom line runs from the first border to the last.
    painter.drawLine(QPointF(m_borders.front(), bottom), QPointF(m_borders.back(), bottom));
}

FastRows::FastRows(std::shared_ptr<const TableGeometry> geometry, QList<PlainRow> rows, bool lastOfTable)
    : m_geometry(std::move(geometry)), m_rows(std::move(rows)), m_lastOfTable(lastOfTable)
{
    m_tops.reserve(size_t(m_rows.size()) + 1);
    // m_tops starts at the header height and gains one entry per measured row, so row r lies
    // between m_tops[r] and m_tops[r + 1].
    m_tops.push_back(m_geometry->headerHeight());
}

void FastRows::measure(int from, int to)
{
    // Each call continues from m_tops.back(), so calls must cover rows in order, from 0, without
    // gaps.
    for (int r = from; r < to; ++r) {
        qreal height = 0;
        const PlainRow& row = m_rows.at(r);
        for (int c = 0; c < int(row.size()); ++c) {
            const PlainCell& cell = row.at(c);
            // Long texts are measured every time rather than cached.
            if (cell.text.size() > kRememberedText) {
                height = qMax(height, m_geometry->textHeight(c, cell));
                continue;
            }
            // The key joins column, bold flag, alignment number and text, so the same text in
            // another column, weight or alignment gets its own entry.
            const QString key = QString::number(c) + (cell.bold ? u'b' : u'n') +
                                QString::number(int(cell.align)) + u'/' + cell.text;
            auto known = m_heights.constFind(key);
            if (known == m_heights.cend()) {
                if (m_heights.size() > kRememberedTexts)
                    m_heights.clear();
                known = m_heights.insert(key, m_geometry->textHeight(c, cell));
            }
            height = qMax(height, *known);
        }
        const qreal text = m_tops.back() + m_geometry->textOffset(r == 0);
        m_textBottoms.push_back(text + height);
        // The next row's top adds below(), which depends on whether this is the piece's last row
        // and whether the table ends with it.
        m_tops.push_back(text + height + m_geometry->below(r + 1 == rowCount(), m_lastOfTable));
    }
    // Once the last row is measured the cache is released.
    if (to >= rowCount())
        m_heights = {};
}

TableBands FastRows::bands() const
{
    const QTextTable* table = FirstTable(m_geometry->sample());
    TableBands bands;
    bands.header = {0, m_geometry->headerHeight()};
    // The header band takes the sample table's break-before policy; break-after goes only on the
    // last row, and only when this piece ends the table.
    bands.header.breakBefore =
        table->format().pageBreakPolicy().testFlag(QTextFormat::PageBreak_AlwaysBefore);
    for (int r = 0; r < rowCount(); ++r)
        bands.rows.append({m_tops.at(size_t(r)), m_tops.at(size_t(r) + 1), false, false, r});
    if (!bands.rows.isEmpty() && m_lastOfTable)
        bands.rows.last().breakAfter =
            table->format().pageBreakPolicy().testFlag(QTextFormat::PageBreak_AlwaysAfter);
    return bands;
}

QList<TextLine> FastRows::rowLines(int row) const
{
    QList<TextLine> lines;
    for (int c = 0; c < int(m_rows.at(row).size()); ++c)
        m_geometry->addLines(c, m_rows.at(row).at(c), textTop(row), lines);
    return lines;
}

void FastRows::paint(QPainter& painter, const PageSlice& slice) const
{
    const qreal header = m_geometry->headerHeight();
    // Header rows are painted from the sample document; when the slice goes on below them, their
    // bottom edge gets a bleed.
    if (slice.from < header - kSlack) {
        PageSlice top = slice;
        top.to = qMin(slice.to, header);
        top.bleedBottom = slice.to > header ? kRowBleed : slice.bleedBottom;
        PaintSlice(painter, m_geometry->sample(), top);
    }
    // A slice ending within the header holds no body rows.
    if (slice.to <= header + kSlack)
        return;
    // As PaintSlice: without a bleed the edge moves in a little, so a line only touching it is not painted.
    const qreal top = slice.from < header  ? header
                      : slice.bleedTop > 0 ? slice.from - slice.bleedTop
                                           : slice.from + kSlack;
    const qreal bottom = slice.bleedBottom > 0 ? slice.to + slice.bleedBottom : slice.to - kSlack;
    painter.save();
    // After translating, document position slice.from lands at page position slice.at.
    painter.translate(0, slice.at - slice.from);
    painter.setClipRect(QRectF(0, top, m_geometry->sample().textWidth(), bottom - top), Qt::IntersectClip);
    painter.setPen(QPen(Qt::black, 1));
    paintRows(painter, qMax(slice.from, header), top, bottom);
    painter.restore();
}

// The rows from `from` on; the row ending there is left to the header rows or the row above, whose
// bottom line is its top line.
void FastRows::paintRows(QPainter& painter, qreal from, qreal top, qreal bottom) const
{
    // upper_bound finds the first row top past from + kSlack, and the one before it is the row
    // containing from. Example: tops 40, 60, 90 with from 60 give row 1, so row 0, ending at 60,
    // is not painted again.
    const auto after = std::upper_bound(m_tops.cbegin(), m_tops.cend(), from + kSlack);
    for (int r = int(qMax<qsizetype>(0, after - m_tops.cbegin() - 1));
         r < rowCount() && m_tops.at(size_t(r)) < bottom; ++r) {
        const qreal rowTop = m_tops.at(size_t(r));
        // Borders reach the text bottom plus the offset below a row's text, not m_tops[r + 1].
        m_geometry->paintBorders(painter, rowTop,
                                 m_textBottoms.at(size_t(r)) + m_geometry->textOffset(false));
        // Rows taller than kTallRow go to paintTallRow.
        if (m_tops.at(size_t(r) + 1) - rowTop > kTallRow) {
            paintTallRow(painter, r, top, bottom);
            continue;
        }
        for (int c = 0; c < int(m_rows.at(r).size()); ++c)
            m_geometry->paintCell(painter, c, m_rows.at(r).at(c), textTop(r), top, bottom);
    }
}

void FastRows::paintTallRow(QPainter& painter, int row, qreal top, qreal bottom) const
{
    const PlainRow& cells = m_rows.at(row);
    // m_tall keeps paragraph tops for one tall row, so the pages it spans reuse them; they are
    // recomputed when another row is painted.
    if (m_tall.row != row) {
        m_tall = {row, {}, {}};
        for (int c = 0; c < int(cells.size()); ++c) {
            m_tall.paragraphs.push_back(cells.at(c).text.split(QChar::LineSeparator));
            std::vector<qreal> tops{textTop(row)};
            for (const QString& paragraph : m_tall.paragraphs.back())
                tops.push_back(tops.back() + m_geometry->paragraphHeight(c, cells.at(c), paragraph));
            m_tall.tops.push_back(std::move(tops));
        }
    }
    for (int c = 0; c < int(cells.size()); ++c) {
        const std::vector<qreal>& tops = m_tall.tops.at(size_t(c));
        // As in paintRows, upper_bound finds the paragraph containing top, and paragraphs are
        // painted until one starts at or below bottom.
        const auto after = std::upper_bound(tops.cbegin(), tops.cend(), top);
        for (size_t p = size_t(qMax<qsizetype>(0, after - tops.cbegin() - 1));
             p + 1 < tops.size() && tops.at(p) < bottom; ++p)
            m_geometry->paintParagraph(painter, c, cells.at(c),
                                       m_tall.paragraphs.at(size_t(c)).at(qsizetype(p)), tops.at(p), top,
                                       bottom);
    }
}

QString FastRows::plainText() const
{
    QStringList texts;
    for (const PlainRow& row : m_rows)
        for (const PlainCell& cell : row)
            texts << QString(cell.text).replace(QChar::LineSeparator, QLatin1Char('\n'));
    return texts.join(QLatin1Char('\n'));
}

} // namespace bidreview::reportrender
