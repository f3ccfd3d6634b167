/*
 * Reads the active worksheet of an .xlsx file into a SheetCells table. read() finds the sheet's
 * part through workbook.xml and its relationships, then parses it. It collects the shared-string
 * indices its cells use before touching xl/sharedStrings.xml. ReadRows then walks the same
 * sheetData, handing each cell's text to a SheetBuilder, and every failure goes through FailXlsx.
 */
#include "core/EngineError.h"
#include "core/NumberText.h"
#include "core/SheetBuilder.h"
#include "core/SheetReader.h"
#include "core/XlsxSharedStrings.h"
#include "core/XlsxXml.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <memory>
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

// The bytes of a part; empty when the workbook has no such part.
QByteArray ReadPart(void* zip, const QString& path, const QByteArray& name)
{
    // Case sensitivity 2 makes minizip match the name regardless of case. A missing part is no
    // error here; the caller decides.
    if (unzLocateFile(zip, name.constData(), 2) != UNZ_OK)
        return {};
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        FailXlsx(path, QStringLiteral("压缩内容损坏"));
    // The directory's declared size is checked before inflating, and the bytes actually read are
    // checked again below, since the declared size need not match the data.
    if (info.uncompressed_size > kMaxPartBytes)
        FailXlsx(path, QStringLiteral("内容过大"));
    if (unzOpenCurrentFile(zip) != UNZ_OK)
        FailXlsx(path, QStringLiteral("压缩内容损坏"));
    QByteArray bytes;
    char buffer[65536];
    int read = 0;
    while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, read);
        // Stops as soon as the limit is passed instead of inflating the rest; the check after
        // closing turns that into a failure.
        if (quint64(bytes.size()) > kMaxPartBytes)
            break;
    }
    const int closed = unzCloseCurrentFile(zip);
    // A negative last read is a decompression error, and unzCloseCurrentFile is where minizip
    // reports a CRC mismatch on a fully read member.
    if (read < 0 || closed != UNZ_OK || quint64(bytes.size()) > kMaxPartBytes)
        FailXlsx(path, QStringLiteral("压缩内容损坏"));
    return bytes;
}

void Parse(pugi::xml_document& document, const QByteArray& bytes, const QString& path)
{
    if (!document.load_buffer(bytes.constData(), std::size_t(bytes.size())))
        FailXlsx(path, QStringLiteral("工作簿内容不是有效的XML"));
}

// The part of the active sheet, by the workbook's view and its relationships.
QByteArray ActiveSheetPart(void* zip, const QString& path)
{
    pugi::xml_document workbook;
    Parse(workbook, ReadPart(zip, path, "xl/workbook.xml"), path);
    const pugi::xml_node root = workbook.document_element();
    // A workbook without bookViews or activeTab yields 0, the first sheet.
    const int active = Child(Child(root, "bookViews"), "workbookView").attribute("activeTab").as_int(0);
    QByteArray id;
    int index = 0;
    // Only <sheet> elements advance the index, so activeTab 1 picks the second <sheet> whatever
    // other nodes lie between; its relationship id comes from any attribute ending in ":id".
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
        // A Target of "worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml"; an absolute
        // "/xl/worksheets/sheet2.xml" drops its slash and gives the same zip name.
        return target.startsWith('/') ? target.mid(1) : "xl/" + target;
    }
    return "xl/worksheets/sheet1.xml";
}

// "B12" -> column 1; -1 when the reference has no letters. Past Excel's last column the count stops,
// for the sheet to refuse it.
qint64 ColumnOf(const char* reference)
{
    qint64 column = 0;
    bool any = false;
    for (const char* p = reference; *p >= 'A' && *p <= 'Z'; ++p) {
        // "AB": A gives 1, then B gives 1*26+2 = 28, returned as 27. The clamp also keeps a long
        // run of letters from overflowing.
        column = std::min<qint64>(column * 26 + (*p - 'A' + 1), kMaxSheetColumns + 1);
        any = true;
    }
    return any ? column - 1 : -1;
}

// A shared-string cell's index; -1 for any other cell.
int SharedIndex(pugi::xml_node cell)
{
    if (QByteArray(cell.attribute("t").value()) != "s")
        return -1;
    bool ok = false;
    const int index = QByteArray(Child(cell, "v").text().get()).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

template <typename Visit> void ForEachCell(pugi::xml_node sheetData, Visit visit)
{
    for (pugi::xml_node row : sheetData.children())
        if (Named(row, "row"))
            for (pugi::xml_node cell : row.children())
                if (Named(cell, "c"))
                    visit(row, cell);
}

// The shared strings the cells use, ascending.
std::vector<int> UsedIndices(pugi::xml_node sheetData)
{
    std::vector<int> used;
    ForEachCell(sheetData, [&](pugi::xml_node, pugi::xml_node cell) {
        if (const int index = SharedIndex(cell); index >= 0)
            used.push_back(index);
    });
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    return used;
}

QString CellText(pugi::xml_node cell, const QHash<int, QString>& shared)
{
    const QByteArray type = cell.attribute("t").value();
    const char* value = Child(cell, "v").text().get();
    // An index the shared table did not yield reads as an empty text.
    if (type == "s")
        return shared.value(SharedIndex(cell));
    if (type == "inlineStr")
        return StringItem(Child(cell, "is"));
    if (type == "b")
        return QByteArray(value) == "1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    if (type == "str" || type == "e")
        return QString::fromUtf8(value);
    bool number = false;
    const double parsed = QByteArray(value).toDouble(&number);
    // A value that does not parse as a number, an empty <v> included, is kept as its raw text.
    return number ? FloatText(CutToFifteenDigits(parsed)) : QString::fromUtf8(value);
}

// Rows and cells without a reference follow the one before.
void ReadRows(pugi::xml_node sheetData, const QHash<int, QString>& shared, SheetBuilder& sheet)
{
    qint64 rowIndex = -1;
    for (pugi::xml_node row : sheetData.children()) {
        if (!Named(row, "row"))
            continue;
        // The r attribute is 1-based, so r="5" gives row index 4. A row without r takes the index
        // after the previous one, and a first such row gets 0.
        rowIndex = row.attribute("r") ? row.attribute("r").as_llong() - 1 : rowIndex + 1;
        // Called for each row before its cells, so a row with no <c> still reaches the builder.
        sheet.cover(rowIndex + 1, 0);
        qint64 column = -1;
        for (pugi::xml_node cell : row.children()) {
            if (!Named(cell, "c"))
                continue;
            const qint64 at = ColumnOf(cell.attribute("r").value());
            // Column restarts at -1 for each row, so a first cell without a reference lands in
            // column 0.
            column = at >= 0 ? at : column + 1;
            sheet.set(rowIndex, column, CellText(cell, shared));
        }
    }
}

} // namespace

SheetCells XlsxSheetReader::read(const QString& path) const
{
    Zip zip(unzOpen64(QFile::encodeName(path).constData()));
    if (!zip)
        FailXlsx(path, QStringLiteral("不是有效的压缩文件"));
    const QByteArray part = ReadPart(zip.get(), path, ActiveSheetPart(zip.get(), path));
    // Empty means the located sheet part was not found in the zip.
    if (part.isEmpty())
        FailXlsx(path, QStringLiteral("找不到工作表"));
    pugi::xml_document document;
    Parse(document, part, path);
    const pugi::xml_node sheetData = Child(document.document_element(), "sheetData");
    const std::vector<int> used = UsedIndices(sheetData);
    const QHash<int, QString> shared =
        used.empty() ? QHash<int, QString>()
                     : UsedSharedStrings(ReadPart(zip.get(), path, "xl/sharedStrings.xml"), used, path);
    SheetBuilder sheet(path);
    ReadRows(sheetData, shared, sheet);
    return sheet.take();
}

} // namespace bidreview::core
