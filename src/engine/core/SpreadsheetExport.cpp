/*
 * Turns a SheetTable into an .xlsx workbook through libxlsxwriter. WriteSpreadsheet writes one
 * bold, centred, wrapped caption row, then each table row, passing each cell to WriteCell, which
 * writes numeric variants as numbers and everything else as text. NumberFormats makes a format for
 * a decimal count the first time it is asked and reuses it after that, so equal counts share one
 * format. After the rows, the summed column widths choose portrait or landscape, and the caption
 * row is repeated on every printed page and frozen; the workbook is closed last.
 */
#include "core/SpreadsheetExport.h"

#include "core/XlsxPrintSetup.h"
#include "core/XlsxSheetRows.h"
#include "core/XlsxWorkbook.h"

#include <QHash>
#include <xlsxwriter.h>

namespace bidreview::core {

namespace {

// Only the listed integer and floating types count, so a numeric string such as "12" is written as
// text.
bool IsNumber(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

// One number format per distinct number of decimals.
class NumberFormats final
{
  public:
    explicit NumberFormats(XlsxWorkbook& book) : m_book(book) {}

    lxw_format* of(int decimals)
    {
        // A negative count makes no format and returns null.
        if (decimals < 0)
            return nullptr;
        if (lxw_format* format = m_formats.value(decimals))
            return format;
        lxw_format* format = m_book.addFormat();
        // For example, 2 decimals give the pattern "0.00" and 0 gives "0".
        const QByteArray pattern =
            decimals == 0 ? QByteArray("0") : QByteArray("0.") + QByteArray(decimals, '0');
        format_set_num_format(format, pattern.constData());
        m_formats.insert(decimals, format);
        return format;
    }

  private:
    XlsxWorkbook& m_book;
    QHash<int, lxw_format*> m_formats;
};

void WriteCell(XlsxSheetRows& rows, lxw_col_t column, const QVariant& value, lxw_format* format)
{
    // Null and invalid cells are skipped, so they stay empty in the sheet.
    if (value.isNull() || !value.isValid())
        return;
    if (IsNumber(value))
        rows.number(column, value.toDouble(), format);
    else
        rows.text(column, value.toString());
}

} // namespace

// For example, 75 pixels give (75 - 5) / 7 = 10 characters, and 5 pixels or fewer give 0.
double SheetWidthOfPixels(int pixels)
{
    // A character of the default font is seven pixels wide, plus five pixels of padding.
    return pixels <= 5 ? 0.0 : (pixels - 5) / 7.0;
}

void WriteSpreadsheet(const QString& path, const SheetTable& table)
{
    XlsxWorkbook book(path);
    XlsxSheetRows rows(book, book.addSheet(table.sheetName));
    lxw_format* header = book.addFormat();
    format_set_bold(header);
    format_set_align(header, LXW_ALIGN_CENTER);
    format_set_text_wrap(header);
    NumberFormats formats(book);

    double totalWidth = 0;
    for (size_t c = 0; c < table.columns.size(); ++c) {
        const SheetColumn& column = table.columns[c];
        const auto col = lxw_col_t(c);
        rows.width(col, col, column.width);
        totalWidth += column.width;
        rows.text(col, column.caption, header);
    }
    rows.next();
    // Read after next(), this is used below as the count of caption rows: rows 0 to headerRows - 1
    // repeat on every page, and that many rows are frozen.
    const lxw_row_t headerRows = rows.row();
    for (const QVariantList& cells : table.rows) {
        for (qsizetype c = 0; c < cells.size(); ++c) {
            // Cells beyond the last described column get -1, so they are written without a number
            // format.
            const int decimals = size_t(c) < table.columns.size() ? table.columns[size_t(c)].decimals : -1;
            WriteCell(rows, lxw_col_t(c), cells.at(c), formats.of(decimals));
        }
        rows.next();
    }
    XlsxPrintSetup print;
    // The widths are in sheet characters; for example, ten columns of width 10 sum to 100, which
    // is over 95 and so gives landscape.
    print.landscape = XlsxNeedsLandscape(totalWidth);
    print.titleFirstRow = 0;
    print.titleLastRow = int(headerRows) - 1;
    print.frozenRows = int(headerRows);
    ApplyPrintSetup(book, rows.sheet(), print);
    book.close();
}

} // namespace bidreview::core
