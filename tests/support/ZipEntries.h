/*
 * Walks a zip archive's central directory and returns each listed entry by name, copying stored
 * data and inflating the rest with zlib.
 */
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QtEndian>
#include <zlib.h>

namespace bidreview::test {

// The entries of a zip archive (an .xlsx) by name, inflated.
inline QMap<QString, QByteArray> ZipEntries(const QByteArray& zip)
{
    QMap<QString, QByteArray> entries;
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };
    // Searched from the back because an archive comment may follow the record; with no record the
    // map stays empty.
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return entries;
    qsizetype at = u32(end + 16);
    for (int i = 0; i < u16(end + 10) && u32(at) == 0x02014b50; ++i) {
        const quint16 method = u16(at + 10);
        const quint32 packed = u32(at + 20);
        const quint32 size = u32(at + 24);
        const quint16 nameLength = u16(at + 28);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        const qsizetype local = u32(at + 42);
        // The name and extra lengths are read from the local header itself, past its 30 fixed
        // bytes, not taken from the central entry.
        const qsizetype data = local + 30 + u16(local + 26) + u16(local + 28);
        QByteArray content(qsizetype(size), '\0');
        if (method == 0) {
            content = zip.mid(data, packed);
        } else {
            z_stream stream{};
            // Negative window bits mean raw deflate data with no zlib header.
            inflateInit2(&stream, -MAX_WBITS);
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zip.constData() + data));
            stream.avail_in = packed;
            stream.next_out = reinterpret_cast<Bytef*>(content.data());
            stream.avail_out = size;
            inflate(&stream, Z_FINISH);
            inflateEnd(&stream);
        }
        entries.insert(name, content);
        // The next central entry starts after 46 fixed bytes plus the name, extra and comment
        // lengths, so a 15-byte name alone advances by 61.
        at += 46 + nameLength + u16(at + 30) + u16(at + 32);
    }
    return entries;
}

} // namespace bidreview::test
