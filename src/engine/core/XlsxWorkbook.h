#pragma once

#include <QString>

struct lxw_workbook;
struct lxw_worksheet;

namespace bidreview::core {

// A libxlsxwriter workbook being written to a path. It is freed on every path, including a throw
// before close(); the file is complete only once close() returned. Failures raise FileError
// "无法写入文件：<path>（<why>）".
class XlsxWorkbook final
{
  public:
    // constantMemory: each row goes to disk once a later row is written (libxlsxwriter's constant-memory
    // mode), so rows must come in order and a written row cannot change; for sheets of any length.
    explicit XlsxWorkbook(const QString& path, bool constantMemory = false);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    lxw_workbook* get() const { return m_book; }
    // A sheet named `name`, cut to what Excel allows (XlsxSheetName).
    lxw_worksheet* addSheet(const QString& name);
    void close();

  private:
    QString m_path;
    lxw_workbook* m_book = nullptr;
};

// A sheet name Excel accepts: at most 31 characters, none of []:*?/\, "Sheet1" for none.
QString XlsxSheetName(const QString& name);

} // namespace bidreview::core
