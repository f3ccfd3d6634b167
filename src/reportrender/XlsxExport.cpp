#include "core/FileError.h"
#include "core/SpreadsheetExport.h"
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

class SheetWriter final
{
  public:
    SheetWriter(const ReportDocument& document, Sheet& sheet) : m_document(document), m_sheet(sheet) {}

    void write()
    {
        for (const LaidOutPiece& piece : m_document.pieces())
            m_columns = qMax(m_columns, WidestTable(piece.document->rootFrame()));
        m_widths = QList<double>(m_columns, 0);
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
        worksheet_fit_to_pages(m_sheet.get(), 1, 0);
        if (m_document.pageSetup().orientation == QPageLayout::Landscape)
            worksheet_set_landscape(m_sheet.get());
    }

  private:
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
        if (!piece.continuesTable) {
            repeatHeader(headerRows);
            for (int r = 0; r < headerRows; ++r) {
                int height = 1;
                for (int c = 0; c < table.columns(); ++c)
                    height = qMax(height, writeCell(table.cellAt(r, c), r, c, true));
                m_row += lxw_row_t(height);
            }
        }
        for (int c = 0; c < fast.geometry().columns() && c < m_columns; ++c)
            m_widths[c] = qMax(m_widths.at(c), fast.geometry().columnWidth(c));
        for (int r = 0; r < fast.rowCount(); ++r) {
            const PlainRow& row = fast.rows().at(r);
            int height = 1;
            for (int c = 0; c < int(row.size()) && c < m_columns; ++c)
                height = qMax(height, writePlainCell(row.at(c), c));
            m_row += lxw_row_t(height);
            if ((r + 1) % kRowsPerChunk == 0 || r + 1 == fast.rowCount())
                steps.step();
        }
    }

    // Returns the rows the cell's text took from the current row on.
    int writePlainCell(const PlainCell& cell, int c)
    {
        const QString text = QString(cell.text).replace(QChar::LineSeparator, QLatin1Char('\n')).trimmed();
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

    void repeatHeader(int headerRows)
    {
        if (headerRows > 0 && !m_repeated) {
            m_sheet.book().check(
                worksheet_repeat_rows(m_sheet.get(), m_row, lxw_row_t(m_row + headerRows - 1)));
            m_repeated = true;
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
        // A text too long for one cell continues in the rows below it; the table's next row follows.
        for (int r = continued ? headerRows : 0; r < table.rows(); ++r) {
            int height = 1;
            for (int c = 0; c < table.columns(); ++c)
                height = qMax(height, writeCell(table.cellAt(r, c), r, c, r < headerRows));
            m_row += lxw_row_t(height);
        }
    }

    // Returns the rows the cell's text took from the current row on.
    int writeCell(const QTextTableCell& cell, int r, int c, bool header)
    {
        if (cell.row() != r || cell.column() != c)
            return 1; // covered by a merged cell
        const QString text = CellText(cell);
        CellStyle style;
        style.border = true;
        style.bold = header;
        style.align =
            header ? LXW_ALIGN_CENTER : AlignOf(cell.firstCursorPosition().blockFormat().alignment());
        style.decimals = header ? -1 : NumberDecimals(text, style.align);
        lxw_format* format = m_sheet.format(style);
        core::XlsxWorkbook& book = m_sheet.book();
        if (cell.rowSpan() > 1 || cell.columnSpan() > 1)
            book.check(worksheet_merge_range(m_sheet.get(), m_row, lxw_col_t(c),
                                             lxw_row_t(m_row + cell.rowSpan() - 1),
                                             lxw_col_t(c + cell.columnSpan() - 1), "", format));
        else
            m_widths[c] =
                qMax(m_widths.at(c), m_layout->blockBoundingRect(cell.firstCursorPosition().block()).width());
        if (style.decimals < 0)
            return book.writeText(m_sheet.get(), m_row, lxw_col_t(c), text, format);
        book.writeNumber(m_sheet.get(), m_row, lxw_col_t(c), text.toDouble(), format);
        return 1;
    }

    const ReportDocument& m_document;
    Sheet& m_sheet;
    QAbstractTextDocumentLayout* m_layout = nullptr;
    int m_columns = 1;
    QList<double> m_widths;
    lxw_row_t m_row = 0;
    bool m_repeated = false;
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
