/*
 * Stores grid rows in flat arrays: one eight-byte cell per column indexed as row × width + column,
 * a flag byte per cell holding the check, button and value-kind bits, one RowInfo per row, and a
 * single char16_t buffer that every text is appended to and referenced by offset and length.
 * Writing a text again appends a new copy and repoints the cell, so the buffer only shrinks
 * through clear. The cell vectors may be larger than count() × width; that extra capacity is
 * reused by append. Row markers are stored as references until sign() builds a RowMarker, which is
 * cached until the next marker setter resets it.
 */
#include "grid/GridRow.h"

#include "core/NumberParse.h"
#include "grid/CellText.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace bidreview::ui {

// The cell vector's size serves as its capacity. For example, with width 4, 3 rows and 12 cells,
// the new row ends at 16, so both vectors grow to max(16, 24) = 24.
int GridRows::append()
{
    // Cells and flags grow in large steps and are cleared row by row, so a refill that reuses the
    // storage neither allocates nor writes more than it fills.
    const size_t end = index(count() + 1, 0);
    if (m_cells.size() < end) {
        const size_t size = std::max(end, m_cells.size() * 2);
        m_cells.resize(size);
        m_flags.resize(size);
    }
    const size_t start = index(count(), 0);
    // The new row's cells and flags are zeroed, because reused capacity can still hold a row from
    // before a clear or truncate.
    std::fill(m_cells.begin() + qsizetype(start), m_cells.begin() + qsizetype(end), Cell{});
    std::fill(m_flags.begin() + qsizetype(start), m_flags.begin() + qsizetype(end), quint8(0));
    m_info.emplace_back();
    return count() - 1;
}

void GridRows::append(int rows)
{
    for (int i = 0; i < rows; ++i)
        append();
}

void GridRows::reserve(int rows)
{
    // Resizes the vectors rather than only reserving, since append treats their size as the room
    // already available.
    const size_t cells = size_t(rows) * size_t(m_width);
    if (m_cells.size() < cells) {
        m_cells.resize(cells);
        m_flags.resize(cells);
    }
    m_info.reserve(size_t(rows));
}

void GridRows::truncate(int rows)
{
    // Negative counts and counts that would not shrink are ignored; the cell storage and the texts
    // stay in place.
    if (rows < 0 || rows >= count())
        return;
    m_info.resize(size_t(rows));
}

void GridRows::clear()
{
    // Only the row list and the texts are dropped, so the row count becomes 0 while the cell and
    // flag vectors keep their size for a refill.
    m_info.clear();
    m_texts.clear();
}

void GridRows::erase(int first, int rows)
{
    // The vectors are first cut to exactly count() rows so the erase does not shift spare capacity
    // along; afterwards they hold just the remaining rows. There is no range check here, so
    // callers must pass a valid span.
    const auto from = qsizetype(index(first, 0));
    const auto to = qsizetype(index(first + rows, 0));
    m_cells.resize(index(count(), 0));
    m_flags.resize(index(count(), 0));
    m_cells.erase(m_cells.begin() + from, m_cells.begin() + to);
    m_flags.erase(m_flags.begin() + from, m_flags.begin() + to);
    m_info.erase(m_info.begin() + first, m_info.begin() + first + rows);
}

void GridRows::setWidth(int width)
{
    if (width == m_width)
        return;
    std::vector<Cell> cells(size_t(count()) * size_t(width), Cell{}); // spare capacity is dropped
    std::vector<quint8> flags(cells.size());
    // Copies the columns both widths share. For example, going from 5 to 3 keeps the first 3 cells
    // of each row; going from 3 to 5 adds 2 zeroed cells whose flag 0 means Text with an empty
    // reference, so they read as empty text.
    const int kept = std::min(width, m_width);
    for (int r = 0; r < count(); ++r) {
        std::copy_n(m_cells.begin() + qsizetype(index(r, 0)), kept,
                    cells.begin() + qsizetype(size_t(r) * size_t(width)));
        std::copy_n(m_flags.begin() + qsizetype(index(r, 0)), kept,
                    flags.begin() + qsizetype(size_t(r) * size_t(width)));
    }
    m_cells = std::move(cells);
    m_flags = std::move(flags);
    m_width = width;
}

RowInfo::TextRef GridRows::appendText(QStringView text)
{
    // The reference is taken before the append, so its offset is where the new text starts.
    const RowInfo::TextRef ref{quint32(m_texts.size()), quint32(text.size())};
    m_texts.insert(m_texts.end(), text.utf16(), text.utf16() + text.size());
    return ref;
}

RowInfo::TextRef GridRows::appendUtf8(QByteArrayView utf8)
{
    const size_t start = m_texts.size();
    m_texts.resize(start + size_t(utf8.size())); // UTF-16 never needs more units than UTF-8 has bytes
    char16_t* out = m_texts.data() + start;
    qsizetype ascii = 0;
    // A leading ASCII run is widened byte by byte, and only what follows it goes to the UTF-8
    // decoder.
    while (ascii < utf8.size() && uchar(utf8[ascii]) < 0x80) {
        out[ascii] = char16_t(utf8[ascii]);
        ++ascii;
    }
    size_t length = size_t(ascii);
    if (ascii < utf8.size()) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QChar* rest = reinterpret_cast<QChar*>(out + ascii);
        length += size_t(decoder.appendToBuffer(rest, utf8.sliced(ascii)) - rest);
    }
    // Trims the buffer from the worst-case size to the number of units actually written.
    m_texts.resize(start + length);
    return {quint32(start), quint32(length)};
}

QString GridRows::textOf(RowInfo::TextRef ref) const
{
    return QString(reinterpret_cast<const QChar*>(m_texts.data() + ref.offset), qsizetype(ref.length));
}

void GridRows::setText(int row, int column, QStringView text)
{
    const RowInfo::TextRef ref = appendText(text);
    // The old text stays in the buffer; only the cell's reference moves to the new copy.
    Cell& cell = m_cells[index(row, column)];
    cell.text.offset = ref.offset;
    cell.text.length = ref.length;
    setKind(row, column, CellFlag::Text);
}

void GridRows::setUtf8(int row, int column, QByteArrayView utf8)
{
    const RowInfo::TextRef ref = appendUtf8(utf8);
    Cell& cell = m_cells[index(row, column)];
    cell.text.offset = ref.offset;
    cell.text.length = ref.length;
    setKind(row, column, CellFlag::Text);
}

void GridRows::setSign(int row, const RowMarker& sign)
{
    setSignKey(row, sign.kind, QStringView(sign.key));
    setSignExtra(row, 0, sign.extra1);
    setSignExtra(row, 1, sign.extra2);
    setSignExtra(row, 2, sign.extra3);
}

void GridRows::setSignKey(int row, int kind, qint64 key)
{
    RowInfo& info = m_info[size_t(row)];
    info.signKind = qint8(kind);
    // A numeric key uses no text space; sign() formats it with QString::number when the marker is
    // requested.
    info.keyIsNumber = true;
    info.keyNumber = key;
    info.sign.reset();
}

void GridRows::setSignKey(int row, int kind, QByteArrayView utf8Key)
{
    RowInfo& info = m_info[size_t(row)];
    info.signKind = qint8(kind);
    info.keyIsNumber = false;
    info.key = appendUtf8(utf8Key);
    info.sign.reset();
}

void GridRows::setSignKey(int row, int kind, QStringView key)
{
    RowInfo& info = m_info[size_t(row)];
    info.signKind = qint8(kind);
    info.keyIsNumber = false;
    info.key = appendText(key);
    info.sign.reset();
}

void GridRows::setSignExtra(int row, int which, QStringView text)
{
    m_info[size_t(row)].extras[which] = appendText(text);
    m_info[size_t(row)].sign.reset();
}

void GridRows::clearSign(int row)
{
    RowInfo& info = m_info[size_t(row)];
    // A kind of -1 makes hasSign false, so sign() returns null for this row.
    info.signKind = -1;
    info.keyIsNumber = false;
    info.key = {};
    for (RowInfo::TextRef& extra : info.extras)
        extra = {};
    info.sign.reset();
}

const RowMarker* GridRows::sign(int row) const
{
    const RowInfo& info = m_info[size_t(row)];
    if (!info.hasSign())
        return nullptr;
    // The marker is built once and cached in the mutable member; the pointer stays valid until a
    // marker setter or clearSign resets it.
    if (!info.sign) {
        const QString key = info.keyIsNumber ? QString::number(info.keyNumber) : textOf(info.key);
        info.sign = std::make_shared<const RowMarker>(RowMarker{
            key, info.signKind, textOf(info.extras[0]), textOf(info.extras[1]), textOf(info.extras[2])});
    }
    return info.sign.get();
}

QStringView GridRows::textView(int row, int column) const
{
    // A cell of any other kind holds a number in the union, so it has no text view.
    if (kind(row, column) != CellFlag::Text)
        return {};
    const Cell& cell = m_cells[index(row, column)];
    // The view points into the shared buffer, so appending any text can invalidate it.
    return QStringView(m_texts.data() + cell.text.offset, qsizetype(cell.text.length));
}

QString GridRows::display(int row, int column, int decimals) const
{
    switch (kind(row, column)) {
    case CellFlag::Decimal:
        // Decimal cells use the column's decimals, while General cells ignore them and show the
        // value as stored.
        return NumberText(number(row, column), decimals);
    case CellFlag::Integer:
        return QString::number(integer(row, column));
    case CellFlag::General:
        return StoredNumberText(number(row, column));
    default:
        return textView(row, column).toString();
    }
}

double GridRows::displayedValue(int row, int column, int decimals) const
{
    switch (kind(row, column)) {
    case CellFlag::Decimal:
        return NumberValue(number(row, column), decimals);
    case CellFlag::Integer:
        return double(integer(row, column));
    case CellFlag::General:
        return NumberValue(number(row, column), -1);
    default: {
        const QStringView text = textView(row, column);
        // A Text cell is parsed through a QString that wraps the buffer without copying it; an
        // empty text reads as 0.
        return text.isEmpty() ? 0
                              : core::ParseFloat(QString::fromRawData(
                                    reinterpret_cast<const QChar*>(text.utf16()), text.size()));
    }
    }
}

} // namespace bidreview::ui
