#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QtEndian>
#include <zlib.h>

namespace bidreview::test {

namespace zipdetail {

inline void Put16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

inline void Put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

inline QByteArray Deflate(const QByteArray& data)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// A local or central header up to the name (the fields both share after their own start).
inline void PutEntryFields(QByteArray& out, quint32 crc, quint32 packed, quint32 size, quint16 nameLength)
{
    Put16(out, 20); // version needed
    Put16(out, 0);  // flags
    Put16(out, 8);  // deflated
    Put32(out, 0);  // time and date
    Put32(out, crc);
    Put32(out, packed);
    Put32(out, size);
    Put16(out, nameLength);
    Put16(out, 0); // extra
}

} // namespace zipdetail

// A zip archive (an .xlsx) of these entries, deflated: enough for hand-made workbooks in tests.
inline QByteArray ZipArchive(const QList<QPair<QByteArray, QByteArray>>& entries)
{
    using namespace zipdetail;
    QByteArray out;
    QByteArray central;
    for (const auto& [name, data] : entries) {
        const quint32 crc =
            quint32(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
        const QByteArray packed = Deflate(data);
        const quint32 offset = quint32(out.size());
        Put32(out, 0x04034b50);
        PutEntryFields(out, crc, quint32(packed.size()), quint32(data.size()), quint16(name.size()));
        out += name + packed;
        Put32(central, 0x02014b50);
        Put16(central, 20); // version made by
        PutEntryFields(central, crc, quint32(packed.size()), quint32(data.size()), quint16(name.size()));
        Put16(central, 0); // comment
        Put16(central, 0); // disk
        Put16(central, 0); // internal attributes
        Put32(central, 0); // external attributes
        Put32(central, offset);
        central += name;
    }
    const quint32 centralOffset = quint32(out.size());
    out += central;
    Put32(out, 0x06054b50);
    Put32(out, 0); // disks
    Put16(out, quint16(entries.size()));
    Put16(out, quint16(entries.size()));
    Put32(out, quint32(central.size()));
    Put32(out, centralOffset);
    Put16(out, 0); // comment
    return out;
}

} // namespace bidreview::test
