#include "core/SpreadsheetExport.h"

#include "core/XlsxWorkbook.h"

#include <QHash>
#include <xlsxwriter.h>

namespace bidreview::core {

namespace {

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
    explicit NumberFormats(lxw_workbook* book) : m_book(book) {}

    lxw_format* of(int decimals)
    {
        if (decimals < 0)
            return nullptr;
        if (lxw_format* format = m_formats.value(decimals))
            return format;
        lxw_format* format = workbook_add_format(m_book);
        const QByteArray pattern =
            decimals == 0 ? QByteArray("0") : QByteArray("0.") + QByteArray(decimals, '0');
        format_set_num_format(format, pattern.constData());
        m_formats.insert(decimals, format);
        return format;
    }

  private:
    lxw_workbook* m_book;
    QHash<int, lxw_format*> m_formats;
};

void WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const QVariant& value,
               lxw_format* format)
{
    if (value.isNull() || !value.isValid())
        return;
    if (IsNumber(value)) {
        worksheet_write_number(sheet, row, column, value.toDouble(), format);
        return;
    }
    const QByteArray text = value.toString().toUtf8();
    if (!text.isEmpty())
        worksheet_write_string(sheet, row, column, text.constData(), nullptr);
}

} // namespace

double SheetWidthOfPixels(int pixels)
{
    // A character of the default font is seven pixels wide, plus five pixels of padding.
    return pixels <= 5 ? 0.0 : (pixels - 5) / 7.0;
}

void WriteSpreadsheet(const QString& path, const SheetTable& table)
{
    XlsxWorkbook book(path);
    lxw_worksheet* sheet = book.addSheet(table.sheetName);
    lxw_format* header = workbook_add_format(book.get());
    format_set_bold(header);
    format_set_align(header, LXW_ALIGN_CENTER);
    NumberFormats formats(book.get());

    for (size_t c = 0; c < table.columns.size(); ++c) {
        const SheetColumn& column = table.columns[c];
        const auto col = lxw_col_t(c);
        worksheet_set_column(sheet, col, col, column.width, nullptr);
        worksheet_write_string(sheet, 0, col, column.caption.toUtf8().constData(), header);
    }
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        const QVariantList& cells = table.rows.at(r);
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const int decimals = size_t(c) < table.columns.size() ? table.columns[size_t(c)].decimals : -1;
            WriteCell(sheet, lxw_row_t(r + 1), lxw_col_t(c), cells.at(c), formats.of(decimals));
        }
    }
    worksheet_freeze_panes(sheet, 1, 0);
    book.close();
}

} // namespace bidreview::core
