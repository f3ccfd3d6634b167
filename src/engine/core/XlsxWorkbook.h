#pragma once

#include "core/AtomicFile.h"

#include <QString>
#include <memory>
#include <xlsxwriter.h>

namespace bidreview::core {

// A libxlsxwriter workbook written to `path` through the atomic writer: the file at `path` changes only
// once close() returned, and the workbook is freed on every path, including a throw before close().
// Every call's result is checked; a failure raises FileError "磁盘空间不足或无法写入：<path>" or, for a
// table beyond Excel's limits, one that says so, with libxlsxwriter's own words as the detail (its
// lines on stderr are kept out of the user's terminal).
class XlsxWorkbook final
{
  public:
    // Excel keeps at most this many characters in one cell.
    static constexpr qsizetype kCellTextLimit = 32767;
    // Every cell is in the reports' Chinese font (their first family) at their size, not the sheet
    // program's Latin default.
    static constexpr const char* kFontName = "WenQuanYi Micro Hei";
    static constexpr double kFontSize = 10;

    // constantMemory: each row goes to disk once a later row is written (libxlsxwriter's constant-memory
    // mode), so rows must come in order and a written row cannot change; for sheets of any length.
    explicit XlsxWorkbook(const QString& path, bool constantMemory = false);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    lxw_workbook* get() const { return m_book; }
    // A sheet named `name`, cut to what Excel allows (XlsxSheetName).
    lxw_worksheet* addSheet(const QString& name);
    // A format in the workbook's font; the caller adds the rest.
    lxw_format* addFormat();
    void check(lxw_error error) const;

    // A text too long for one cell continues in the cells below, each part saying that it continues;
    // returns the rows used (1 for a text that fits). Without a format the cell is in the workbook's
    // font, its lines wrapped.
    int writeText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const QString& text,
                  lxw_format* format = nullptr);
    void writeNumber(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, double value, lxw_format* format);
    // A merged range holding a text; a text too long for it continues in merged rows below.
    int mergeText(lxw_worksheet* sheet, lxw_row_t firstRow, lxw_col_t firstColumn, lxw_row_t lastRow,
                  lxw_col_t lastColumn, const QString& text, lxw_format* format);
    void close();

  private:
    lxw_format* plain();

    QString m_path;
    std::unique_ptr<AtomicFile> m_file;
    lxw_workbook* m_book = nullptr;
    lxw_format* m_plain = nullptr;
};

// The height in points of a row showing that many lines of the workbook's font.
inline double XlsxRowHeight(int lines)
{
    return lines * 13.5 + 2;
}

// A sheet name Excel accepts: at most 31 characters, none of []:*?/\, "Sheet1" for none.
QString XlsxSheetName(const QString& name);

// `text` as the parts of cells that each fit Excel's limit: every part but the last ends with a note
// that the text continues below, every part but the first begins with one that it continues from above.
QStringList XlsxCellParts(const QString& text);

} // namespace bidreview::core
