#pragma once

#include "grid/RowMarker.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <vector>

namespace bidreview::ui {

// Per-cell flags: extras and the kind of value the cell holds.
namespace CellFlag {
inline constexpr quint8 HasCheck = 1;
inline constexpr quint8 Checked = 2;
inline constexpr quint8 HasButton = 4;
inline constexpr quint8 KindMask = 8 | 16;
inline constexpr quint8 Text = 0;     // shown as it is
inline constexpr quint8 Decimal = 8;  // a number shown with its column's decimals
inline constexpr quint8 Integer = 16; // a whole number shown in full (row numbers, keys)
inline constexpr quint8 General = 24; // a number shown as stored (general form)
} // namespace CellFlag

// What a row stands for: its marker (kind and key, made into a RowMarker when asked for), the XML
// element a node list row shows, or the total row. Rows with none of these are spare rows.
struct RowInfo
{
    pugi::xml_node node;
    qint8 signKind = -1; // -1: no marker
    bool isTotal = false;

    bool hasSign() const { return signKind >= 0; }
    bool isHeader() const
    {
        return signKind == RowSignKind::GroupHeader || signKind == RowSignKind::SubgroupHeader;
    }
    bool isData() const { return node || (hasSign() && !isHeader()); }
    bool isSpare() const { return !hasSign() && !node && !isTotal; }

  private:
    friend class GridRows;
    struct TextRef
    {
        quint32 offset = 0;
        quint32 length = 0;
    };
    bool keyIsNumber = false;
    qint64 keyNumber = 0;
    TextRef key;
    TextRef extras[3];
    mutable std::shared_ptr<const RowMarker> sign; // made on first request
};

// The rows of a grid of a given width. Cells are eight bytes each in one block and their texts
// live in one shared buffer, so filling tens of thousands of rows costs a handful of allocations
// instead of several per row; a text becomes a QString only when it is drawn or asked for.
class GridRows final
{
  public:
    explicit GridRows(int width = 1) : m_width(width) {}

    int width() const { return m_width; }
    int count() const { return int(m_info.size()); }
    bool isEmpty() const { return m_info.empty(); }

    // Appends a spare row and returns its index.
    int append();
    void append(int rows);
    void reserve(int rows);
    void truncate(int rows);
    void clear(); // keeps the storage for a refill
    void erase(int first, int rows);
    // Cuts or pads every row to a new width.
    void setWidth(int width);

    void setText(int row, int column, QStringView text);
    void setUtf8(int row, int column, QByteArrayView utf8);
    void setNumber(int row, int column, double value, quint8 kind = CellFlag::Decimal)
    {
        m_cells[index(row, column)].number = value;
        setKind(row, column, kind);
    }
    void setInteger(int row, int column, qint64 value)
    {
        m_cells[index(row, column)].integer = value;
        setKind(row, column, CellFlag::Integer);
    }

    quint8 kind(int row, int column) const { return flag(row, column) & CellFlag::KindMask; }
    QStringView textView(int row, int column) const;
    double number(int row, int column) const { return m_cells[index(row, column)].number; }
    qint64 integer(int row, int column) const { return m_cells[index(row, column)].integer; }
    // The text the cell shows in a column with these decimals, and the value that text reads as.
    QString display(int row, int column, int decimals) const;
    double displayedValue(int row, int column, int decimals) const;

    // Row markers. Keys are kept in the text buffer (or as a number) until a marker is asked for.
    void setSign(int row, const RowMarker& sign);
    void setSignKey(int row, int kind, qint64 key);
    void setSignKey(int row, int kind, QByteArrayView utf8Key);
    void setSignKey(int row, int kind, QStringView key);
    void setSignExtra(int row, int which, QStringView text);
    void clearSign(int row);
    const RowMarker* sign(int row) const;

    quint8& flag(int row, int column) { return m_flags[index(row, column)]; }
    quint8 flag(int row, int column) const { return m_flags[index(row, column)]; }
    RowInfo& info(int row) { return m_info[size_t(row)]; }
    const RowInfo& info(int row) const { return m_info[size_t(row)]; }
    const RowInfo& last() const { return m_info.back(); }

  private:
    union Cell {
        double number;
        qint64 integer;
        struct
        {
            quint32 offset;
            quint32 length;
        } text;
    };
    static_assert(sizeof(Cell) == 8);

    size_t index(int row, int column) const { return size_t(row) * size_t(m_width) + size_t(column); }
    RowInfo::TextRef appendText(QStringView text);
    RowInfo::TextRef appendUtf8(QByteArrayView utf8);
    QString textOf(RowInfo::TextRef ref) const;
    void setKind(int row, int column, quint8 kind)
    {
        quint8& flag = m_flags[index(row, column)];
        flag = quint8((flag & ~CellFlag::KindMask) | kind);
    }

    int m_width;
    std::vector<Cell> m_cells;
    std::vector<quint8> m_flags;
    std::vector<RowInfo> m_info;
    std::vector<char16_t> m_texts;
};

} // namespace bidreview::ui
