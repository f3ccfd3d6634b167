#pragma once

#include "core/XlsxWorkbook.h"

#include <optional>

namespace bidreview::core {

// A sheet written row by row: a text too long for a cell continues in the rows below (XlsxWorkbook::
// writeText), and the next row starts under the longest of the row. A row holding a text of several
// lines is as high as they need.
class XlsxSheetRows final
{
  public:
    XlsxSheetRows(XlsxWorkbook& book, lxw_worksheet* sheet) : m_book(book), m_sheet(sheet) {}

    void text(lxw_col_t column, const QString& text, lxw_format* format = nullptr)
    {
        m_height = qMax(m_height, m_book.writeText(m_sheet, m_row, column, text, format));
        m_lines = qMax(m_lines, int(text.count(u'\n')) + 1);
    }
    void number(lxw_col_t column, std::optional<double> value, lxw_format* format)
    {
        if (value)
            m_book.writeNumber(m_sheet, m_row, column, *value, format);
    }
    void width(lxw_col_t first, lxw_col_t last, double width)
    {
        m_book.check(worksheet_set_column(m_sheet, first, last, width, nullptr));
    }
    void next()
    {
        if (m_lines > 1 && m_height == 1)
            m_book.check(worksheet_set_row(m_sheet, m_row, XlsxRowHeight(m_lines), nullptr));
        m_row += lxw_row_t(m_height);
        m_height = 1;
        m_lines = 1;
    }
    lxw_row_t row() const { return m_row; }
    lxw_worksheet* sheet() const { return m_sheet; }

  private:
    XlsxWorkbook& m_book;
    lxw_worksheet* m_sheet;
    lxw_row_t m_row = 0;
    int m_height = 1;
    int m_lines = 1;
};

} // namespace bidreview::core
