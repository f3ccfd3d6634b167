#pragma once

#include "reportrender/PageBands.h"
#include "reportrender/PlainRows.h"

#include <QFont>
#include <QHash>
#include <QTextOption>
#include <memory>
#include <vector>

class QPainter;

namespace bidreview::reportrender {

struct PageSlice;

// A long table's columns, fonts, paddings and borders read once from the table laid out by QTextDocument
// on a few sample rows (see SampleRowHtml): its rows are then measured and painted straight from their
// texts, as a program drawing cells with QPainter would, which costs a fraction of QTextDocument's
// layout of the same rows. Made only when measuring the sample rows this way gives exactly the heights
// QTextDocument gave them, so the pages break where they would.
class TableGeometry final
{
  public:
    // Nothing when the sample's rows are not what painting them from their texts gives.
    static std::shared_ptr<const TableGeometry> Read(std::shared_ptr<QTextDocument> sample,
                                                     const QList<PlainRow>& sampleRows);

    const QTextDocument& sample() const { return *m_sample; }
    int columns() const { return int(m_columns.size()); }
    qreal columnWidth(int column) const { return m_columns.at(column).width; }
    qreal headerHeight() const { return m_headerHeight; }
    // From the top of a row's stretch to its text (the first row under the header, any other).
    qreal textOffset(bool first) const { return first ? m_firstOffset : m_gap / 2; }
    // From the bottom of a row's text to the end of its stretch: the next row, the end of a chunk of the
    // table or the end of the table.
    qreal below(bool lastOfPiece, bool lastOfTable) const;

    // The height of the cell's text laid out in its column.
    qreal textHeight(int column, const PlainCell& cell) const;
    // The lines of the cell's text from its top, each paragraph (a line break's part) laid out on its own.
    void addLines(int column, const PlainCell& cell, qreal top, QList<TextLine>& lines) const;
    void paintCell(QPainter& painter, int column, const PlainCell& cell, qreal top, qreal clipTop,
                   qreal clipBottom) const;
    // One paragraph of the cell's text: its height, or painted with its top at `top`.
    qreal paragraphHeight(int column, const PlainCell& cell, const QString& paragraph) const;
    void paintParagraph(QPainter& painter, int column, const PlainCell& cell, const QString& paragraph,
                        qreal top, qreal clipTop, qreal clipBottom) const;
    void paintBorders(QPainter& painter, qreal top, qreal bottom) const;

  private:
    struct Column
    {
        qreal left = 0;
        qreal width = 0;
        QFont font;
        QTextOption option;
    };

    TableGeometry() = default;
    bool readColumns(const QTextTable& table, int row);
    bool matches(const QList<PlainRow>& rows, const TableBands& bands) const;
    QFont fontOf(int column, const PlainCell& cell) const;
    QTextOption optionOf(int column, const PlainCell& cell) const;

    std::shared_ptr<QTextDocument> m_sample;
    std::vector<Column> m_columns;
    QList<qreal> m_borders; // x of every vertical border line, left to right
    qreal m_headerHeight = 0;
    qreal m_firstOffset = 0;
    qreal m_gap = 0;
    qreal m_tail = 0;
    qreal m_chunkEnd = 0;
    bool m_leading = false;
};

// A run of plain rows of a long table, a piece of the body (LaidOutPiece::fast): the table's header rows
// as painted in the sample, then the rows, each from its own texts.
class FastRows final
{
  public:
    FastRows(std::shared_ptr<const TableGeometry> geometry, QList<PlainRow> rows, bool lastOfTable);

    // Measures the rows `from` to `to` (exclusive); every row must be measured, in order, before bands().
    void measure(int from, int to);
    int rowCount() const { return int(m_rows.size()); }
    const QList<PlainRow>& rows() const { return m_rows; }
    const TableGeometry& geometry() const { return *m_geometry; }

    TableBands bands() const;
    QList<TextLine> rowLines(int row) const;
    void paint(QPainter& painter, const PageSlice& slice) const;
    QString plainText() const;

  private:
    qreal textTop(int row) const { return m_tops.at(size_t(row)) + m_geometry->textOffset(row == 0); }
    void paintRows(QPainter& painter, qreal from, qreal top, qreal bottom) const;
    void paintTallRow(QPainter& painter, int row, qreal top, qreal bottom) const;

    // A row taller than a few pages, taken apart once for the pages it is painted on: each cell's
    // paragraphs and their tops.
    struct TallRow
    {
        int row = -1;
        std::vector<QStringList> paragraphs;
        std::vector<std::vector<qreal>> tops;
    };

    std::shared_ptr<const TableGeometry> m_geometry;
    QList<PlainRow> m_rows;
    bool m_lastOfTable;
    std::vector<qreal> m_tops; // of every row's stretch, and the end of the last
    std::vector<qreal> m_textBottoms;
    // The heights of texts met before in a column (codes, units, names repeat): column and text.
    QHash<QString, qreal> m_heights;
    mutable TallRow m_tall;
};

} // namespace bidreview::reportrender
