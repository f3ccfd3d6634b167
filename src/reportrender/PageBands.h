#pragma once

#include <QList>
#include <QTextDocument>

class QTextTable;
class QAbstractTextDocumentLayout;

namespace bidreview::reportrender {

// Rounding in the layout must not push a row that fits onto the next page.
constexpr qreal kSlack = 0.01;
// Half a border line and some: what a table row's stretch paints beyond its edges.
constexpr qreal kRowBleed = 1.5;

// A stretch of a piece that goes on a page whole unless it is taller than a page. `row` numbers a table
// row among the piece's rows where the piece paints its rows itself (see FastRows), -1 otherwise.
struct Band
{
    qreal from = 0;
    qreal to = 0;
    bool breakBefore = false;
    bool breakAfter = false;
    int row = -1;
    qreal height() const { return to - from; }
};

// The top-level paragraphs and tables of a piece, each from its top to the next one's.
QList<Band> FlowBands(const QTextDocument& document);

// The rows of a table chunk: its header rows as one band, then every body row.
struct TableBands
{
    Band header;
    QList<Band> rows;
};

// The first table of a document.
QTextTable* FirstTable(const QTextDocument& document);

// Where the texts of a table's rows begin and end as laid out.
class RowEdges final
{
  public:
    RowEdges(const QTextTable& table, QAbstractTextDocumentLayout& layout) : m_table(table), m_layout(layout)
    {
    }

    qreal top(int row) const;
    qreal bottom(int row) const;
    // The border line between a row and the one above it: halfway between their texts, the paddings
    // on either side being alike.
    qreal between(int row) const { return (bottom(row - 1) + top(row)) / 2; }

  private:
    const QTextTable& m_table;
    QAbstractTextDocumentLayout& m_layout;
};

// A chunk's bands; the last chunk of its table keeps the space below its last row.
TableBands ChunkBands(const QTextDocument& document, bool lastOfTable);

// A line of text from its top to its bottom.
struct TextLine
{
    qreal top;
    qreal bottom;
};

// Where a stretch taller than the room left may be cut: never through a line of text.
class LineCuts final
{
  public:
    explicit LineCuts(const QTextDocument& document);
    explicit LineCuts(QList<TextLine> lines);

    // The lowest place at or above limit, below from, that cuts no line; limit when a line is taller
    // than the whole stretch.
    qreal before(qreal from, qreal limit) const;

  private:
    QList<TextLine> m_lines;
};

} // namespace bidreview::reportrender
