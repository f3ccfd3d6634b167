#include "core/XlsDeclaredRange.h"

#include <QtEndian>

namespace bidreview::core {

namespace {

// Record type 0x0200 and the body length: 14 bytes in BIFF8 (32-bit rows), 10 in BIFF5.
const QByteArray kBiff8Header("\x00\x02\x0E\x00", 4);
const QByteArray kBiff5Header("\x00\x02\x0A\x00", 4);

// Body: first row, row after the last, first column, column after the last, reserved (0). The range
// counts from A1, as the memory set aside for it does, whatever the first row and column say.
XlsDeclaredRange Read(const char* body, bool biff8)
{
    XlsDeclaredRange range;
    if (biff8) {
        range.rows = qFromLittleEndian<quint32>(body + 4);
        range.columns = qFromLittleEndian<quint16>(body + 10);
    } else {
        range.rows = qFromLittleEndian<quint16>(body + 2);
        range.columns = qFromLittleEndian<quint16>(body + 6);
    }
    return range;
}

void Scan(const QByteArray& bytes, const QByteArray& header, int bodyBytes, XlsDeclaredRange& largest)
{
    const bool biff8 = bodyBytes == 14;
    for (qsizetype at = bytes.indexOf(header); at >= 0; at = bytes.indexOf(header, at + 1)) {
        const qsizetype body = at + header.size();
        if (body + bodyBytes > bytes.size())
            break;
        // The reserved word is 0 in every record Excel writes; it keeps chance matches in other data out.
        if (qFromLittleEndian<quint16>(bytes.constData() + body + bodyBytes - 2) != 0)
            continue;
        const XlsDeclaredRange range = Read(bytes.constData() + body, biff8);
        if (range.cells() > largest.cells())
            largest = range;
    }
}

} // namespace

XlsDeclaredRange LargestDeclaredRange(const QByteArray& bytes)
{
    XlsDeclaredRange largest;
    Scan(bytes, kBiff8Header, 14, largest);
    Scan(bytes, kBiff5Header, 10, largest);
    return largest;
}

quint64 AllowedDeclaredCells(qint64 fileBytes)
{
    constexpr quint64 kAnySheet = quint64(1) << 20;
    constexpr quint64 kCellsPerByte = 8;
    return std::max(kAnySheet, quint64(std::max<qint64>(fileBytes, 0)) * kCellsPerByte);
}

} // namespace bidreview::core
