#include "core/XlsxWorkbook.h"

#include "core/FileError.h"

#include <QDir>
#include <QFile>
#include <utility>
#include <xlsxwriter.h>

namespace bidreview::core {

namespace {

[[noreturn]] void CannotWrite(const QString& path, const QString& why = {})
{
    throw FileError(QStringLiteral("无法写入文件：") + QDir::toNativeSeparators(path) +
                        (why.isEmpty() ? QString() : QStringLiteral("（") + why + QStringLiteral("）")),
                    path);
}

} // namespace

XlsxWorkbook::XlsxWorkbook(const QString& path, bool constantMemory) : m_path(path)
{
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    if (!m_book)
        CannotWrite(path);
}

XlsxWorkbook::~XlsxWorkbook()
{
    if (m_book)
        workbook_close(m_book);
}

lxw_worksheet* XlsxWorkbook::addSheet(const QString& name)
{
    return workbook_add_worksheet(m_book, XlsxSheetName(name).toUtf8().constData());
}

void XlsxWorkbook::close()
{
    const lxw_error error = workbook_close(std::exchange(m_book, nullptr));
    if (error != LXW_NO_ERROR)
        CannotWrite(m_path, QString::fromUtf8(lxw_strerror(error)));
}

QString XlsxSheetName(const QString& name)
{
    QString sheet = name.isEmpty() ? QStringLiteral("Sheet1") : name.left(31);
    for (QChar& ch : sheet)
        if (QStringLiteral("[]:*?/\\").contains(ch))
            ch = QLatin1Char('_');
    return sheet;
}

} // namespace bidreview::core
