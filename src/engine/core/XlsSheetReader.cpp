/*
 * Reads the active worksheet of an .xls file through FreeXL into a grid of cell texts. Before
 * FreeXL opens the file, the raw bytes are checked for size and for a declared cell range out of
 * proportion to the file, because FreeXL allocates the whole range in advance. The active sheet is
 * then selected, its dimensions read, and every cell copied as text through SheetBuilder. Any
 * FreeXL failure becomes an EngineError whose user message is chosen by the code, with the numeric
 * code kept as the detail.
 */
#include "core/EngineError.h"
#include "core/ErrorDetail.h"
#include "core/NumberText.h"
#include "core/SheetBuilder.h"
#include "core/SheetReader.h"
#include "core/XlsDeclaredRange.h"

#include <QDir>
#include <QFile>
#include <freexl.h>
#include <memory>

namespace bidreview::core {

namespace {

struct CloseWorkbook
{
    // Lets unique_ptr close the workbook on every exit path, including the exceptions thrown by
    // Fail.
    void operator()(const void* handle) const { freexl_close(handle); }
};
using Workbook = std::unique_ptr<const void, CloseWorkbook>;

// What went wrong in the user's words; FreeXL's own code stays as the detail.
QString ReasonOf(int code)
{
    switch (code) {
    case FREEXL_FILE_NOT_FOUND:
        return QStringLiteral("文件不存在或无法打开");
    case FREEXL_INSUFFICIENT_MEMORY:
        return QStringLiteral("内存不足");
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
        return QStringLiteral("读取文件时出错，文件可能不完整");
    case FREEXL_INVALID_CHARACTER:
    case FREEXL_UNSUPPORTED_CHARSET:
        return QStringLiteral("文件中的文字编码无法识别");
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
    case FREEXL_BIFF_UNSELECTED_SHEET:
        return QStringLiteral("文件中没有可读取的工作表");
    default:
        return QStringLiteral("文件已损坏或不是 Excel 97-2003 工作簿（.xls）");
    }
}

[[noreturn]] void Fail(const QString& path, int code)
{
    throw EngineError(WithErrorDetail(
        QStringLiteral("无法读取Excel文件“%1”：%2").arg(QDir::toNativeSeparators(path), ReasonOf(code)),
        QStringLiteral("FreeXL 错误 %1").arg(code)));
}

// Before FreeXL opens the file: it would set aside memory for the whole declared range at once.
void CheckDeclaredRange(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EngineError(
            QStringLiteral("无法打开文件“%1”：%2").arg(QDir::toNativeSeparators(path), file.errorString()));
    // Reads one byte past the limit, so a file exactly at the limit passes and a larger one is
    // detected without reading all of it.
    const QByteArray bytes = file.read(kMaxSheetFileBytes + 1);
    if (bytes.size() > kMaxSheetFileBytes)
        throw EngineError(QStringLiteral("Excel文件“%1”超过 %2 MB，不是可以导入的名单")
                              .arg(QDir::toNativeSeparators(path))
                              .arg(kMaxSheetFileBytes >> 20));
    const XlsDeclaredRange range = LargestDeclaredRange(bytes);
    // For example, a 100000-byte file may declare max(1048576, 800000) = 1048576 cells, so 2000
    // rows by 1000 columns (2000000 cells) is refused.
    if (range.cells() > AllowedDeclaredCells(bytes.size()))
        throw EngineError(QStringLiteral("Excel文件“%1”声明的表格范围（%2 行 × %3 列）远大于文件本身"
                                         "（%4 字节）能容纳的，文件已损坏或被改动过，未读取")
                              .arg(QDir::toNativeSeparators(path))
                              .arg(range.rows)
                              .arg(range.columns)
                              .arg(bytes.size()));
}

QString CellText(const FreeXL_CellValue& cell)
{
    switch (cell.type) {
    case FREEXL_CELL_INT:
        return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE:
        return FloatText(CutToFifteenDigits(cell.value.double_value));
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    // FreeXL gives date and time cells as text, and that text is kept as it is.
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return QString::fromUtf8(cell.value.text_value);
    // Empty cells and any other type give an empty text.
    default:
        return {};
    }
}

} // namespace

SheetCells XlsSheetReader::read(const QString& path) const
{
    CheckDeclaredRange(path);
    const void* raw = nullptr;
    const int opened = freexl_open(QFile::encodeName(path).constData(), &raw);
    // Wrapped before the result is checked, so a handle set by freexl_open is closed when Fail
    // throws.
    Workbook workbook(raw);
    if (opened != FREEXL_OK)
        Fail(path, opened);
    unsigned short active = 0;
    // When FreeXL cannot report the active sheet, the first sheet is tried.
    if (freexl_get_active_worksheet(raw, &active) != FREEXL_OK)
        active = 0;
    if (const int selected = freexl_select_active_worksheet(raw, active); selected != FREEXL_OK)
        Fail(path, selected);
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (const int sized = freexl_worksheet_dimensions(raw, &rows, &columns); sized != FREEXL_OK)
        Fail(path, sized);
    SheetBuilder sheet(path);
    sheet.cover(rows, columns);
    for (unsigned int r = 0; r < rows; ++r)
        for (unsigned short c = 0; c < columns; ++c)
            if (FreeXL_CellValue cell; freexl_get_cell_value(raw, r, c, &cell) == FREEXL_OK)
                sheet.set(r, c, CellText(cell));
    return sheet.take();
}

} // namespace bidreview::core
