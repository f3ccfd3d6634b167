#include "core/EngineError.h"
#include "core/NumberText.h"
#include "core/SheetReader.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <cstring>
#include <memory>
#include <pugixml.hpp>
#include <unzip.h>

namespace bidreview::core {

namespace {

// A part larger than this is no bidder list; it is refused before it is inflated (a small zip can
// unpack to gigabytes).
constexpr quint64 kMaxPartBytes = quint64(64) << 20;

struct CloseZip
{
    void operator()(void* zip) const { unzClose(zip); }
};
using Zip = std::unique_ptr<void, CloseZip>;

[[noreturn]] void Fail(const QString& path, const QString& why)
{
    throw EngineError(QStringLiteral("无法读取Excel文件“%1”：%2").arg(QDir::toNativeSeparators(path), why));
}

// The bytes of a part; empty when the workbook has no such part.
QByteArray ReadPart(void* zip, const QString& path, const QByteArray& name)
{
    if (unzLocateFile(zip, name.constData(), 2) != UNZ_OK)
        return {};
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        Fail(path, QStringLiteral("压缩内容损坏"));
    if (info.uncompressed_size > kMaxPartBytes)
        Fail(path, QStringLiteral("内容过大"));
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        Fail(path, QStringLiteral("压缩内容损坏"));
    QByteArray bytes;
    char buffer[65536];
    int read = 0;
    while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, read);
        if (quint64(bytes.size()) > kMaxPartBytes)
            break;
    }
    const int closed = unzCloseCurrentFile(zip);
    if (read < 0 || closed != UNZ_OK || quint64(bytes.size()) > kMaxPartBytes)
        Fail(path, QStringLiteral("压缩内容损坏"));
    return bytes;
}

void Parse(pugi::xml_document& document, const QByteArray& bytes, const QString& path)
{
    if (!document.load_buffer(bytes.constData(), std::size_t(bytes.size())))
        Fail(path, QStringLiteral("工作簿内容不是有效的XML"));
}

// Element names without their namespace prefix.
bool Named(pugi::xml_node node, const char* local)
{
    const char* name = node.name();
    if (const char* colon = std::strchr(name, ':'))
        name = colon + 1;
    return std::strcmp(name, local) == 0;
}

pugi::xml_node Child(pugi::xml_node parent, const char* local)
{
    for (pugi::xml_node child : parent.children())
        if (Named(child, local))
            return child;
    return {};
}

// The text of a shared or inline string: its <t> or the <t> of every run.
QString StringItem(pugi::xml_node item)
{
    QString text;
    for (pugi::xml_node part : item.children()) {
        if (Named(part, "t"))
            text += QString::fromUtf8(part.text().get());
        else if (Named(part, "r"))
            text += QString::fromUtf8(Child(part, "t").text().get());
    }
    return text;
}

QStringList SharedStrings(void* zip, const QString& path)
{
    QStringList strings;
    const QByteArray bytes = ReadPart(zip, path, "xl/sharedStrings.xml");
    if (bytes.isEmpty())
        return strings;
    pugi::xml_document document;
    Parse(document, bytes, path);
    for (pugi::xml_node item : document.document_element().children())
        if (Named(item, "si"))
            strings << StringItem(item);
    return strings;
}

// The part of the active sheet, by the workbook's view and its relationships.
QByteArray ActiveSheetPart(void* zip, const QString& path)
{
    pugi::xml_document workbook;
    Parse(workbook, ReadPart(zip, path, "xl/workbook.xml"), path);
    const pugi::xml_node root = workbook.document_element();
    const int active = Child(Child(root, "bookViews"), "workbookView").attribute("activeTab").as_int(0);
    QByteArray id;
    int index = 0;
    for (pugi::xml_node sheet : Child(root, "sheets").children())
        if (Named(sheet, "sheet") && index++ == active)
            for (pugi::xml_attribute attribute : sheet.attributes())
                if (std::strcmp(attribute.name(), "r:id") == 0 ||
                    QByteArray(attribute.name()).endsWith(":id"))
                    id = attribute.value();
    pugi::xml_document relations;
    Parse(relations, ReadPart(zip, path, "xl/_rels/workbook.xml.rels"), path);
    for (pugi::xml_node relation : relations.document_element().children()) {
        if (id != relation.attribute("Id").value())
            continue;
        QByteArray target = relation.attribute("Target").value();
        return target.startsWith('/') ? target.mid(1) : "xl/" + target;
    }
    return "xl/worksheets/sheet1.xml";
}

// "B12" -> column 1; -1 when the reference has no letters.
int ColumnOf(const char* reference)
{
    int column = 0;
    bool any = false;
    for (const char* p = reference; *p >= 'A' && *p <= 'Z'; ++p) {
        column = column * 26 + (*p - 'A' + 1);
        any = true;
        if (column > kMaxSheetColumns)
            return kMaxSheetColumns;
    }
    return any ? column - 1 : -1;
}

QString CellText(pugi::xml_node cell, const QStringList& shared)
{
    const QByteArray type = cell.attribute("t").value();
    const char* value = Child(cell, "v").text().get();
    if (type == "s") {
        const int index = QByteArray(value).toInt();
        return index >= 0 && index < shared.size() ? shared[index] : QString();
    }
    if (type == "inlineStr")
        return StringItem(Child(cell, "is"));
    if (type == "b")
        return QByteArray(value) == "1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type == "str" || type == "e")
        return QString::fromUtf8(value);
    bool number = false;
    const double parsed = QByteArray(value).toDouble(&number);
    return number ? FloatText(CutToFifteenDigits(parsed)) : QString::fromUtf8(value);
}

SheetCells Cells(const pugi::xml_document& document, const QStringList& shared)
{
    SheetCells sheet;
    int rowIndex = -1;
    for (pugi::xml_node row : Child(document.document_element(), "sheetData").children()) {
        if (!Named(row, "row"))
            continue;
        rowIndex = row.attribute("r") ? row.attribute("r").as_int() - 1 : rowIndex + 1;
        if (rowIndex < 0 || rowIndex >= kMaxSheetRows)
            break;
        while (sheet.rows.size() <= rowIndex)
            sheet.rows.append(QStringList());
        QStringList& cells = sheet.rows[rowIndex];
        int column = -1;
        for (pugi::xml_node cell : row.children()) {
            if (!Named(cell, "c"))
                continue;
            const int at = ColumnOf(cell.attribute("r").value());
            column = at >= 0 ? at : column + 1;
            if (column >= kMaxSheetColumns)
                break;
            while (cells.size() <= column)
                cells.append(QString());
            cells[column] = CellText(cell, shared);
            sheet.columnCount = std::max(sheet.columnCount, column + 1);
        }
    }
    return sheet;
}

} // namespace

SheetCells XlsxSheetReader::read(const QString& path) const
{
    Zip zip(unzOpen64(QFile::encodeName(path).constData()));
    if (!zip)
        Fail(path, QStringLiteral("不是有效的压缩文件"));
    const QStringList shared = SharedStrings(zip.get(), path);
    const QByteArray part = ReadPart(zip.get(), path, ActiveSheetPart(zip.get(), path));
    if (part.isEmpty())
        Fail(path, QStringLiteral("找不到工作表"));
    pugi::xml_document document;
    Parse(document, part, path);
    return Cells(document, shared);
}

} // namespace bidreview::core
