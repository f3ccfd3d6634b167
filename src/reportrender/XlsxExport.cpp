#include "core/FileError.h"
#include "core/SpreadsheetExport.h"
#include "core/XlsxPrintSetup.h"
#include "core/XlsxWorkbook.h"
#include "reportrender/FastRows.h"
#include "reportrender/OptionalProgress.h"
#include "reportrender/ReportDocument.h"
#include "reportrender/ReportExport.h"
#include "reportrender/ReportPieces.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextTable>
#include <cmath>
#include <xlsxwriter.h>

namespace bidreview::reportrender {

namespace {

// How one cell looks; the workbook gets one format per distinct look.
struct CellStyle
{
    bool bold = false;
    bool border = false;
    int align = LXW_ALIGN_LEFT;
    int decimals = -1; // a number's places; -1 for text
    double fontSize = 10;

    QString key() const
    {
        return QStringLiteral("%1/%2/%3/%4/%5").arg(bold).arg(border).arg(align).arg(decimals).arg(fontSize);
    }
};

class Sheet final
{
  public:
    Sheet(const QString& path, const QString& name, bool constantMemory)
        : m_book(path, constantMemory), m_sheet(m_book.addSheet(name))
    {
    }
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    lxw_worksheet* get() const { return m_sheet; }
    core::XlsxWorkbook& book() { return m_book; }

    lxw_format* format(const CellStyle& style)
    {
        const QString key = style.key();
        if (lxw_format* known = m_formats.value(key))
            return known;
        lxw_format* format = m_book.addFormat();
        if (style.bold)
            format_set_bold(format);
        if (style.border)
            format_set_border(format, LXW_BORDER_THIN);
        format_set_align(format, uint8_t(style.align));
        format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
        format_set_text_wrap(format);
        format_set_font_size(format, style.fontSize);
        if (style.decimals >= 0)
            format_set_num_format(format,
                                  (style.decimals == 0 ? QStringLiteral("0")
                                                       : QStringLiteral("0.") + QString(style.decimals, u'0'))
                                      .toUtf8()
                                      .constData());
        m_formats.insert(key, format);
        return format;
    }

    void close() { m_book.close(); }

  private:
    core::XlsxWorkbook m_book;
    lxw_worksheet* m_sheet = nullptr;
    QHash<QString, lxw_format*> m_formats;
};

QString CellText(const QTextTableCell& cell)
{
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text.trimmed();
}

int AlignOf(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignRight)
        return LXW_ALIGN_RIGHT;
    if (alignment & Qt::AlignHCenter)
        return LXW_ALIGN_CENTER;
    return LXW_ALIGN_LEFT;
}

// A right-aligned cell holding nothing but a number is a number; codes and names are text.
int NumberDecimals(const QString& text, int align)
{
    static const QRegularExpression number(QStringLiteral("^-?\\d+(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch match = number.match(text);
    if (align != LXW_ALIGN_RIGHT || !match.hasMatch())
        return -1;
    return int(match.captured(1).size());
}

// A sheet row holds at most 409 points; a taller report row is cut into rows of about this height.
constexpr double kTallRowPoints = 400;

// The text in at most `parts` pieces of about `target` characters, cut between lines where it can be.
QStringList TextParts(const QString& text, int parts, qsizetype target)
{
    QStringList pieces{QString()};
    for (const QString& line : text.split(u'\n')) {
        for (qsizetype from = 0; from == 0 || from < line.size(); from += target) {
            const QString piece = line.mid(from, target);
            if (!pieces.last().isEmpty() && pieces.last().size() + piece.size() > target &&
                pieces.size() < parts)
                pieces << QString();
            pieces.last() += (pieces.last().isEmpty() ? QString() : QStringLiteral("\n")) + piece;
        }
    }
    return pieces;
}

// The cells of a row in `parts` rows: the longest text spread evenly, a short one kept whole in the first.
std::vector<QStringList> SplitRow(const QStringList& cells, int parts)
{
    qsizetype longest = 0;
    for (const QString& text : cells)
        longest = qMax(longest, text.size());
    std::vector<QStringList> split;
    for (const QString& text : cells)
        split.push_back(TextParts(text, parts, longest / parts + 1));
    return split;
}

class SheetWriter final
{
  public:
    SheetWriter(const ReportDocument& document, Sheet& sheet) : m_document(document), m_sheet(sheet) {}

    void write()
    {
        for (const LaidOutPiece& piece : m_document.pieces())
            m_columns = qMax(m_columns, WidestTable(piece.document->rootFrame()));
        m_widths = QList<double>(m_columns, 0);
        measureSheetColumns();
        int total = 0;
        for (const LaidOutPiece& piece : m_document.pieces())
            total += piece.fast ? (piece.fast->rowCount() + kRowsPerChunk - 1) / kRowsPerChunk : 1;
        OptionalProgress steps(m_document.progress(), QStringLiteral("导出Excel"), total);
        for (const LaidOutPiece& piece : m_document.pieces()) {
            if (piece.fast) {
                writeFast(piece, steps);
                continue;
            }
            writePiece(piece);
            steps.step();
        }
        for (int c = 0; c < m_columns; ++c)
            m_sheet.book().check(worksheet_set_column(
                m_sheet.get(), lxw_col_t(c), lxw_col_t(c),
                m_widths.at(c) > 0 ? core::SheetWidthOfPixels(int(m_widths.at(c))) : 10, nullptr));
        core::ApplyPrintSetup(m_sheet.book(), m_sheet.get(), printSetup());
    }

  private:
    // The template's paper, orientation and margins; the first table's header repeated and frozen.
    core::XlsxPrintSetup printSetup() const
    {
        const PageSetup& page = m_document.pageSetup();
        core::XlsxPrintSetup print;
        print.paper = QPageSize::key(page.size);
        print.landscape = page.orientation == QPageLayout::Landscape;
        print.margins = page.margins;
        print.titleFirstRow = m_titleFirst;
        print.titleLastRow = m_titleLast;
        print.frozenRows = m_titleLast + 1;
        return print;
    }

    static double PointsOf(qreal pixels) { return pixels * 72.0 / ReportDocument::kDpi + 3; }

    // Excel keeps rows up to 409 points: a taller row of the report goes into this many sheet rows.
    static int TallRowParts(qreal pixels) { return int(std::ceil(PointsOf(pixels) / kTallRowPoints)); }

    // The tallest of the row's cells (layout pixels).
    qreal rowPixels(QTextTable& table, int r) const
    {
        qreal pixels = 0;
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            if (cell.row() == r && cell.column() == c && cell.rowSpan() == 1)
                pixels = qMax(pixels, cellHeight(cell));
        }
        return pixels;
    }

    // A row taller than a sheet row can be: each cell's lines continue in the rows below, as the
    // report continues them on the next page; the rows share the height.
    void writeTallRow(QTextTable& table, int r, bool header, int parts)
    {
        QStringList whole;
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            whole << (cell.row() == r && cell.column() == c ? CellText(cell) : QString());
        }
        const std::vector<QStringList> texts = SplitRow(whole, parts);
        const qreal pixels = rowPixels(table, r) / parts;
        for (int p = 0; p < parts; ++p) {
            for (int c = 0; c < table.columns(); ++c)
                if (const QTextTableCell cell = table.cellAt(r, c); cell.row() == r && cell.column() == c)
                    writeCellText(cell, c, header, texts[size_t(c)].value(p));
            setRowHeight(pixels);
            ++m_row;
        }
    }

    // A row as high as its tallest cell laid out (layout pixels); a row of one line keeps the default.
    void setRowHeight(qreal pixels)
    {
        const double points = qMin(PointsOf(pixels), 409.0);
        if (points > core::XlsxRowHeight(1))
            m_sheet.book().check(worksheet_set_row(m_sheet.get(), m_row, points, nullptr));
    }

    // The laid-out height of a cell's text.
    qreal cellHeight(const QTextTableCell& cell) const
    {
        const QRectF first = m_layout->blockBoundingRect(cell.firstCursorPosition().block());
        const QRectF last = m_layout->blockBoundingRect(cell.lastCursorPosition().block());
        return last.bottom() - first.top();
    }

    // Where the table's columns begin as laid out (the left edge of their cells' text), and where the
    // last one ends: one more than the columns.
    QList<qreal> columnEdges(QTextTable& table) const
    {
        QList<qreal> edges(table.columns() + 1, -1);
        for (int r = 0; r < table.rows(); ++r)
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                if (edges.at(c) < 0 && cell.column() == c && cell.columnSpan() == 1)
                    edges[c] = m_layout->blockBoundingRect(cell.firstCursorPosition().block()).left();
            }
        const QRectF frame = m_layout->frameBoundingRect(&table);
        edges[0] = qMax(edges.at(0), frame.left());
        for (int c = 1; c < table.columns(); ++c)
            edges[c] = qMax(edges.at(c), edges.at(c - 1));
        // The last column ends where the table ends, less the border and padding before its text.
        edges[table.columns()] = frame.right() - (edges.at(0) - frame.left()) + 1;
        return edges;
    }

    // The sheet's columns are the widest table's, as wide as it is laid out.
    void measureSheetColumns()
    {
        for (const LaidOutPiece& piece : m_document.pieces())
            for (QTextFrame* frame : piece.document->rootFrame()->childFrames())
                if (auto* table = qobject_cast<QTextTable*>(frame); table && table->columns() == m_columns) {
                    m_layout = piece.document->documentLayout();
                    m_edges = columnEdges(*table);
                    for (int c = 0; c < m_columns; ++c)
                        m_widths[c] = m_edges.at(c + 1) - m_edges.at(c);
                    return;
                }
    }

    // The first sheet column of each of the table's columns (and, last, one past them): the widest
    // table's own; a narrower one (a signature line) spans the sheet columns under each of its cells.
    void mapColumns(QTextTable& table)
    {
        m_bordered = table.format().border() > 0;
        m_map.clear();
        if (table.columns() == m_columns || m_edges.isEmpty()) {
            for (int c = 0; c <= table.columns(); ++c)
                m_map << qMin(c, m_columns);
            return;
        }
        const QList<qreal> edges = columnEdges(table);
        for (int c = 0; c < table.columns(); ++c) {
            int nearest = 0;
            for (int i = 1; i < m_columns; ++i)
                if (qAbs(m_edges.at(i) - edges.at(c)) < qAbs(m_edges.at(nearest) - edges.at(c)))
                    nearest = i;
            m_map << qMin(qMax(nearest, m_map.isEmpty() ? 0 : m_map.last() + 1), m_columns - 1);
        }
        m_map << m_columns;
    }

    static int WidestTable(const QTextFrame* root)
    {
        int columns = 1;
        for (QTextFrame* frame : root->childFrames())
            if (auto* table = qobject_cast<QTextTable*>(frame))
                columns = qMax(columns, table->columns());
        return columns;
    }

    // A chunk that continues a table adds its rows under the rows before, without its header rows.
    void writePiece(const LaidOutPiece& piece)
    {
        m_layout = piece.document->documentLayout();
        const QTextFrame* root = piece.document->rootFrame();
        for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it) {
            if (auto* table = qobject_cast<QTextTable*>(it.currentFrame()))
                writeTable(*table, piece.continuesTable);
            else if (it.currentBlock().isValid())
                writeParagraph(it.currentBlock());
        }
    }

    // Rows painted from their texts: their header rows from the table's sample, then every row's cells.
    void writeFast(const LaidOutPiece& piece, OptionalProgress& steps)
    {
        const FastRows& fast = *piece.fast;
        m_layout = piece.document->documentLayout();
        QTextTable& table = *FirstTable(*piece.document);
        const int headerRows = table.format().headerRowCount();
        mapColumns(table);
        if (!piece.continuesTable) {
            repeatHeader(headerRows);
            for (int r = 0; r < headerRows; ++r)
                writeRow(table, r, headerRows);
        }
        for (int r = 0; r < fast.rowCount(); ++r) {
            writePlainRow(fast, fast.rows().at(r));
            if ((r + 1) % kRowsPerChunk == 0 || r + 1 == fast.rowCount())
                steps.step();
        }
    }

    // Returns the rows the cell's text took from the current row on.
    // A row too tall for a sheet row continues in the rows below (see writeTallRow).
    void writePlainRow(const FastRows& fast, const PlainRow& row)
    {
        const int columns = qMin(int(row.size()), m_columns);
        qreal pixels = 0;
        for (int c = 0; c < columns; ++c)
            pixels = qMax(pixels, fast.geometry().textHeight(c, row.at(c)));
        const int parts = TallRowParts(pixels);
        if (parts == 1) {
            int height = 1;
            for (int c = 0; c < columns; ++c)
                height = qMax(height, writePlainCell(row.at(c), c, PlainText(row.at(c))));
            if (height == 1)
                setRowHeight(pixels);
            m_row += lxw_row_t(height);
            return;
        }
        QStringList whole;
        for (int c = 0; c < columns; ++c)
            whole << PlainText(row.at(c));
        const std::vector<QStringList> texts = SplitRow(whole, parts);
        for (int p = 0; p < parts; ++p) {
            for (int c = 0; c < columns; ++c)
                writePlainCell(row.at(c), c, texts[size_t(c)].value(p));
            setRowHeight(pixels / parts);
            ++m_row;
        }
    }

    static QString PlainText(const PlainCell& cell)
    {
        return QString(cell.text).replace(QChar::LineSeparator, QLatin1Char('\n')).trimmed();
    }

    int writePlainCell(const PlainCell& cell, int c, const QString& text)
    {
        CellStyle style;
        style.border = true;
        style.align = AlignOf(cell.align);
        style.decimals = NumberDecimals(text, style.align);
        lxw_format* format = m_sheet.format(style);
        if (style.decimals < 0)
            return m_sheet.book().writeText(m_sheet.get(), m_row, lxw_col_t(c), text, format);
        m_sheet.book().writeNumber(m_sheet.get(), m_row, lxw_col_t(c), text.toDouble(), format);
        return 1;
    }

    // The first table's header rows print on every page and stay in view.
    void repeatHeader(int headerRows)
    {
        if (headerRows > 0 && m_titleFirst < 0) {
            m_titleFirst = int(m_row);
            m_titleLast = int(m_row) + headerRows - 1;
        }
    }

    void writeParagraph(const QTextBlock& block)
    {
        const QString text = block.text().trimmed();
        if (text.isEmpty())
            return;
        const QFont font = block.charFormat().font();
        CellStyle style;
        style.bold = font.bold() ||
                     (block.begin() != block.end() && block.begin().fragment().charFormat().font().bold());
        style.align = AlignOf(block.blockFormat().alignment());
        style.fontSize =
            block.begin() != block.end() ? block.begin().fragment().charFormat().font().pointSizeF() : 10;
        if (style.fontSize <= 0)
            style.fontSize = 10;
        lxw_format* format = m_sheet.format(style);
        setRowHeight(m_layout->blockBoundingRect(block).height());
        if (m_columns > 1)
            m_row += lxw_row_t(m_sheet.book().mergeText(m_sheet.get(), m_row, 0, m_row,
                                                        lxw_col_t(m_columns - 1), text, format));
        else
            m_row += lxw_row_t(m_sheet.book().writeText(m_sheet.get(), m_row, 0, text, format));
    }

    void writeTable(QTextTable& table, bool continued)
    {
        const int headerRows = table.format().headerRowCount();
        repeatHeader(headerRows);
        mapColumns(table);
        for (int r = continued ? headerRows : 0; r < table.rows(); ++r)
            writeRow(table, r, headerRows);
    }

    // A text too long for one cell continues in the rows below it; the table's next row follows.
    void writeRow(QTextTable& table, int r, int headerRows)
    {
        if (const int parts = TallRowParts(rowPixels(table, r)); parts > 1) {
            writeTallRow(table, r, r < headerRows, parts);
            return;
        }
        int height = 1;
        qreal pixels = 0;
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            height = qMax(height, writeCell(cell, r, c, r < headerRows));
            if (cell.row() == r && cell.rowSpan() == 1)
                pixels = qMax(pixels, cellHeight(cell));
        }
        if (height == 1)
            setRowHeight(pixels);
        m_row += lxw_row_t(height);
    }

    // Returns the rows the cell's text took from the current row on.
    int writeCell(const QTextTableCell& cell, int r, int c, bool header)
    {
        if (cell.row() != r || cell.column() != c)
            return 1; // covered by a merged cell
        return writeCellText(cell, c, header, CellText(cell));
    }

    // The cell, or one part of a cell too tall for a sheet row, in the current row.
    int writeCellText(const QTextTableCell& cell, int c, bool header, const QString& text)
    {
        CellStyle style;
        style.border = m_bordered;
        style.bold = header;
        style.align =
            header ? LXW_ALIGN_CENTER : AlignOf(cell.firstCursorPosition().blockFormat().alignment());
        style.decimals = header ? -1 : NumberDecimals(text, style.align);
        lxw_format* format = m_sheet.format(style);
        core::XlsxWorkbook& book = m_sheet.book();
        const auto first = lxw_col_t(m_map.at(c));
        const auto last = lxw_col_t(m_map.at(c + cell.columnSpan()) - 1);
        if (cell.rowSpan() > 1 || last > first)
            book.check(worksheet_merge_range(m_sheet.get(), m_row, first,
                                             lxw_row_t(m_row + cell.rowSpan() - 1), last, "", format));
        if (style.decimals < 0)
            return book.writeText(m_sheet.get(), m_row, first, text, format);
        book.writeNumber(m_sheet.get(), m_row, first, text.toDouble(), format);
        return 1;
    }

    const ReportDocument& m_document;
    Sheet& m_sheet;
    QAbstractTextDocumentLayout* m_layout = nullptr;
    int m_columns = 1;
    QList<double> m_widths;
    QList<qreal> m_edges; // where the sheet's columns begin in the widest table, and where it ends
    QList<int> m_map;     // see mapColumns
    bool m_bordered = true;
    lxw_row_t m_row = 0;
    int m_titleFirst = -1; // the first table's header rows
    int m_titleLast = -1;
};

// A cell over several rows writes its covered rows before the rows' own cells, which a sheet written
// row by row cannot take.
bool SpansRows(const ReportDocument& document)
{
    for (const LaidOutPiece& piece : document.pieces())
        for (QTextFrame* frame : piece.document->rootFrame()->childFrames())
            if (auto* table = qobject_cast<QTextTable*>(frame))
                for (int r = 0; r < table->rows(); ++r)
                    for (int c = 0; c < table->columns(); ++c)
                        if (table->cellAt(r, c).rowSpan() > 1)
                            return true;
    return false;
}

} // namespace

void WriteXlsx(const ReportDocument& document, const QString& path)
{
    // Row by row, in constant memory, whatever the report's length, where the table allows it; written
    // whole through the atomic writer, or not at all.
    Sheet sheet(path, document.title(), !SpansRows(document));
    SheetWriter(document, sheet).write();
    sheet.close();
}

} // namespace bidreview::reportrender
