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
    explicit XlsxWorkbook(const QString& path);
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
