/*
 * Wraps libxlsxwriter so each checked call's error becomes a FileError. The workbook is written to
 * the AtomicFile's temporary path and committed only after workbook_close succeeds in close().
 * Long texts are split by XlsxCellParts across consecutive rows or merged blocks.
 */
#include "core/XlsxWorkbook.h"

#include "core/ErrorDetail.h"
#include "core/FileError.h"
#include "core/StderrCapture.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <utility>

namespace bidreview::core {

namespace {

const QString kContinuesBelow = QStringLiteral("（未完，接下一行）");
const QString kContinuedFromAbove = QStringLiteral("（接上一行）");

QString LibraryText(lxw_error error, const QString& printed = {})
{
    const QString text = QString::fromUtf8(lxw_strerror(error));
    // The captured output, trimmed, goes on a second line; blank output leaves the library's
    // message alone.
    return printed.trimmed().isEmpty() ? text : text + u'\n' + printed.trimmed();
}

[[noreturn]] void Refuse(const QString& path, lxw_error error, const QString& printed = {})
{
    if (error == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE)
        throw FileError(WithErrorDetail(QStringLiteral("表格超出 Excel 工作表的行数或列数上限，无法写入：") +
                                            QDir::toNativeSeparators(path),
                                        LibraryText(error, printed)),
                        path);
    ThrowCannotWrite(path, LibraryText(error, printed));
}

// A cut never falls between the two halves of a character outside the basic plane.
qsizetype CutAt(const QString& text, qsizetype from, qsizetype length)
{
    qsizetype end = qMin(text.size(), from + length);
    // With from 0, length 3 and a surrogate pair at positions 2 and 3, end drops from 3 to 2, so
    // the pair starts the next part.
    if (end < text.size() && end > from && text.at(end - 1).isHighSurrogate())
        --end;
    return end;
}

} // namespace

XlsxWorkbook::XlsxWorkbook(const QString& path, bool constantMemory)
    : m_path(path), m_file(std::make_unique<AtomicFile>(path))
{
    // libxlsxwriter's messages during creation are captured, and on failure they become the error
    // detail.
    StderrCapture quiet;
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    m_book = workbook_new_opt(QFile::encodeName(m_file->temporaryPath()).constData(), &options);
    if (!m_book)
        ThrowCannotWrite(path, quiet.text());
}

XlsxWorkbook::~XlsxWorkbook()
{
    // m_book is non-null only when close() was never reached. close() clears it first, so no
    // workbook is closed twice, and nothing is committed on this path.
    if (m_book) {
        StderrCapture quiet;
        workbook_close(m_book);
    }
}

lxw_worksheet* XlsxWorkbook::addSheet(const QString& name)
{
    lxw_worksheet* sheet = workbook_add_worksheet(m_book, XlsxSheetName(name).toUtf8().constData());
    if (!sheet)
        Refuse(m_path, LXW_ERROR_MEMORY_MALLOC_FAILED);
    return sheet;
}

lxw_format* XlsxWorkbook::addFormat()
{
    lxw_format* format = workbook_add_format(m_book);
    if (!format)
        Refuse(m_path, LXW_ERROR_MEMORY_MALLOC_FAILED);
    format_set_font_name(format, kFontName);
    format_set_font_size(format, kFontSize);
    return format;
}

lxw_format* XlsxWorkbook::plain()
{
    // Created on first use and shared by every cell written without a format.
    if (!m_plain) {
        m_plain = addFormat();
        format_set_text_wrap(m_plain);
        format_set_align(m_plain, LXW_ALIGN_VERTICAL_CENTER);
    }
    return m_plain;
}

void XlsxWorkbook::check(lxw_error error) const
{
    if (error != LXW_NO_ERROR)
        Refuse(m_path, error);
}

int XlsxWorkbook::writeText(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const QString& text,
                            lxw_format* format)
{
    const QStringList parts = XlsxCellParts(text);
    for (qsizetype i = 0; i < parts.size(); ++i)
        check(worksheet_write_string(sheet, lxw_row_t(row + i), column, parts.at(i).toUtf8().constData(),
                                     format ? format : plain()));
    return int(parts.size());
}

void XlsxWorkbook::writeNumber(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, double value,
                               lxw_format* format)
{
    check(worksheet_write_number(sheet, row, column, value, format ? format : plain()));
}

int XlsxWorkbook::mergeText(lxw_worksheet* sheet, lxw_row_t firstRow, lxw_col_t firstColumn,
                            lxw_row_t lastRow, lxw_col_t lastColumn, const QString& text, lxw_format* format)
{
    const QStringList parts = XlsxCellParts(text);
    const lxw_row_t height = lastRow - firstRow + 1;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Each part takes its own block of the range's height: rows 4–5 with two parts give blocks
        // 4–5 and 6–7, and 4 rows are returned.
        const auto top = lxw_row_t(firstRow + i * height);
        check(worksheet_merge_range(sheet, top, firstColumn, lxw_row_t(top + height - 1), lastColumn,
                                    parts.at(i).toUtf8().constData(), format));
    }
    return int(parts.size() * height);
}

void XlsxWorkbook::close()
{
    lxw_error error = LXW_NO_ERROR;
    QString printed;
    {
        StderrCapture quiet;
        // std::exchange clears m_book before closing, so a failed close that throws leaves nothing
        // for the destructor to close again.
        error = workbook_close(std::exchange(m_book, nullptr));
        printed = quiet.text();
    }
    if (error != LXW_NO_ERROR)
        Refuse(m_path, error, printed);
    // Reached only after a successful close, so the target changes only with a complete workbook.
    m_file->commit();
}

QString XlsxSheetName(const QString& name)
{
    // Cutting to 31 UTF-16 units happens before replacing, and "Q1/Q2" becomes "Q1_Q2".
    QString sheet = name.isEmpty() ? QStringLiteral("Sheet1") : name.left(31);
    for (QChar& ch : sheet)
        if (QStringLiteral("[]:*?/\\").contains(ch))
            ch = QLatin1Char('_');
    return sheet;
}

QStringList XlsxCellParts(const QString& text)
{
    if (text.size() <= XlsxWorkbook::kCellTextLimit)
        return {text};
    // Room leaves space for both notes (9 and 6 characters), giving 32752, so each part stays
    // within the limit whichever notes it carries.
    const qsizetype room = XlsxWorkbook::kCellTextLimit - kContinuesBelow.size() - kContinuedFromAbove.size();
    QStringList parts;
    // A 40000-character text gives a first part of 32752 characters plus the continues note, and a
    // second of 7248 after the continued note.
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype end = CutAt(text, from, room);
        QString part = text.mid(from, end - from);
        if (from > 0)
            part.prepend(kContinuedFromAbove);
        if (end < text.size())
            part += kContinuesBelow;
        parts << part;
        from = end;
    }
    return parts;
}

} // namespace bidreview::core
