#pragma once

#include "core/GridLayout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace bidreview::core {

// The grid layout file "GridInfo.xml": one `Grid` element per grid name, one `Col` per column, under
// the root `GridInfo`. A root of another name that already holds `Grid` elements is taken as well (files
// of other tools name it so); any other XML document is refused, so that it is never written into.
// Everything else in the document (its root name, unknown elements) is kept when it is written back.
class GridLayoutFile final
{
  public:
    GridLayoutFile(); // an empty document
    ~GridLayoutFile();
    GridLayoutFile(GridLayoutFile&&) noexcept;
    GridLayoutFile& operator=(GridLayoutFile&&) noexcept;
    GridLayoutFile(const GridLayoutFile&) = delete;
    GridLayoutFile& operator=(const GridLayoutFile&) = delete;

    // Throws GridLayoutError when the file is missing, unreadable, not XML or not of grid layouts.
    static GridLayoutFile read(const QString& path);
    static GridLayoutFile parse(const QByteArray& bytes);

    QStringList gridNames() const;
    bool contains(const QString& gridName) const;
    // The first `Grid` whose name matches, case ignored. A grid without an element gets an empty one
    // appended (no columns). Throws GridLayoutError for a value of the wrong form.
    GridLayout layout(const QString& gridName);
    // Replaces the columns of the grid's element, or appends an element for it.
    void setLayout(const GridLayout& layout);

    // UTF-8 with indentation.
    QByteArray toBytes() const;
    // Replaces the file in one step; false, with the old content kept, when that is not possible.
    bool write(const QString& path) const;

  private:
    pugi::xml_node root() const;
    pugi::xml_node findGrid(const QString& gridName) const;
    pugi::xml_node gridElement(const QString& gridName);

    std::unique_ptr<pugi::xml_document> m_doc;
};

} // namespace bidreview::core
