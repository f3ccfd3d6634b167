/*
 * Keeps a grid layout file as a pugixml document behind a unique pointer. read and parse turn
 * bytes into UTF-8 with LayoutTextAsUtf8 and check that the root is a layout root before handing
 * the file out. layout and setLayout go through gridElement, which finds a Grid by its GridName,
 * case ignored, or appends a new one. Column values pass through ReadGridColumn and
 * WriteGridColumn. toBytes and write save the document as UTF-8, and write replaces the target
 * file through WriteFileAtomically.
 */
#include "core/GridLayoutFile.h"

#include "core/GridLayoutError.h"
#include "core/GridLayoutText.h"
#include "core/GridLayoutXml.h"

#include "core/AtomicFile.h"
#include "core/FileError.h"
#include <QDir>
#include <QFile>
#include <pugixml.hpp>

namespace bidreview::core {

namespace {

constexpr const char* kLayoutRoot = "GridInfo";
constexpr const char* kGrid = "Grid";
constexpr const char* kGridName = "GridName";
constexpr const char* kCol = "Col";

// Collects pugixml's save output in memory, so the whole file exists as bytes before the disk is
// touched.
struct StringWriter final : pugi::xml_writer
{
    QByteArray bytes;
    void write(const void* data, size_t size) override
    {
        bytes.append(static_cast<const char*>(data), qsizetype(size));
    }
};

// The text is stored as UTF-8 from now on, so an old declaration naming GB2312 must not survive.
void DeclareUtf8(pugi::xml_document& doc)
{
    pugi::xml_node decl = doc.first_child();
    // A document without a declaration gets one at the front, so the encoding can be stated.
    if (decl.type() != pugi::node_declaration) {
        decl = doc.prepend_child(pugi::node_declaration);
        decl.append_attribute("version") = "1.0";
    }
    if (!decl.attribute("encoding"))
        decl.append_attribute("encoding");
    decl.attribute("encoding") = "UTF-8";
}

bool IsLayoutRoot(const pugi::xml_node& root)
{
    // Accepts a root named GridInfo in any case, or any root that has a Grid child.
    return QString::fromUtf8(root.name()).compare(QLatin1String(kLayoutRoot), Qt::CaseInsensitive) == 0 ||
           bool(root.child(kGrid));
}

} // namespace

GridLayoutFile::GridLayoutFile() : m_doc(std::make_unique<pugi::xml_document>())
{
    // A new file is an empty GridInfo root, so root() always has an element to hold grids.
    m_doc->append_child(kLayoutRoot);
}

GridLayoutFile::~GridLayoutFile() = default;
GridLayoutFile::GridLayoutFile(GridLayoutFile&&) noexcept = default;
GridLayoutFile& GridLayoutFile::operator=(GridLayoutFile&&) noexcept = default;

GridLayoutFile GridLayoutFile::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw GridLayoutError(GridLayoutError::Kind::Unreadable,
                              QStringLiteral("无法打开文件 \"%1\": %2")
                                  .arg(QDir::toNativeSeparators(path), file.errorString()));
    return parse(file.readAll());
}

GridLayoutFile GridLayoutFile::parse(const QByteArray& bytes)
{
    const LayoutText text = LayoutTextAsUtf8(bytes);
    GridLayoutFile file;
    file.m_doc->reset();
    const pugi::xml_parse_result result = file.m_doc->load_buffer(
        text.bytes.constData(), size_t(text.bytes.size()), pugi::parse_default | pugi::parse_declaration,
        text.isUtf8 ? pugi::encoding_utf8 : pugi::encoding_auto);
    // A parse that succeeds but leaves no element, such as a declaration alone, also counts as
    // Malformed.
    if (!result || !file.m_doc->document_element())
        throw GridLayoutError(GridLayoutError::Kind::Malformed,
                              QStringLiteral("表格设置文件格式错误: %1 (位置 %2)")
                                  .arg(QString::fromUtf8(result.description()))
                                  .arg(result.offset));
    const pugi::xml_node root = file.root();
    if (!IsLayoutRoot(root))
        throw GridLayoutError(GridLayoutError::Kind::WrongRoot,
                              QStringLiteral("不是表格设置文件: 根元素是 <%1>，应为 <%2>")
                                  .arg(QString::fromUtf8(root.name()), QLatin1String(kLayoutRoot)));
    return file;
}

pugi::xml_node GridLayoutFile::root() const
{
    return m_doc->document_element();
}

pugi::xml_node GridLayoutFile::findGrid(const QString& gridName) const
{
    // With duplicate names, the first matching Grid is the one used.
    for (pugi::xml_node grid : root().children(kGrid)) {
        if (QString::fromUtf8(grid.attribute(kGridName).value()).compare(gridName, Qt::CaseInsensitive) == 0)
            return grid;
    }
    return {};
}

pugi::xml_node GridLayoutFile::gridElement(const QString& gridName)
{
    pugi::xml_node grid = findGrid(gridName);
    if (!grid) {
        // Lookups create: layout() on an unknown name appends an empty Grid, which a later write
        // stores.
        grid = root().append_child(kGrid);
        grid.append_attribute(kGridName) = gridName.toUtf8().constData();
    }
    return grid;
}

QStringList GridLayoutFile::gridNames() const
{
    QStringList names;
    for (pugi::xml_node grid : root().children(kGrid))
        names << QString::fromUtf8(grid.attribute(kGridName).value());
    return names;
}

bool GridLayoutFile::contains(const QString& gridName) const
{
    return bool(findGrid(gridName));
}

GridLayout GridLayoutFile::layout(const QString& gridName)
{
    // The result carries the name as asked, not as spelled in the file.
    GridLayout layout{gridName, {}};
    for (pugi::xml_node col : gridElement(gridName).children(kCol))
        layout.columns.push_back(ReadGridColumn(col));
    return layout;
}

void GridLayoutFile::setLayout(const GridLayout& layout)
{
    pugi::xml_node grid = gridElement(layout.gridName);
    // Every child goes, not only Col elements.
    while (grid.first_child())
        grid.remove_child(grid.first_child());
    for (const GridColumn& column : layout.columns)
        WriteGridColumn(grid.append_child(kCol), column);
}

QByteArray GridLayoutFile::toBytes() const
{
    // m_doc is a pointer, so a const call still rewrites the declaration in the document itself.
    DeclareUtf8(*m_doc);
    StringWriter writer;
    m_doc->save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return writer.bytes;
}

bool GridLayoutFile::write(const QString& path) const
{
    try {
        // Only a FileError becomes false; any other exception leaves this function.
        WriteFileAtomically(path, toBytes());
        return true;
    } catch (const FileError&) {
        return false;
    }
}

} // namespace bidreview::core
