#pragma once

#include "bidfile/RawXml.h"

#include <QByteArray>
#include <QString>

namespace bidreview::bidfile {

// A bid file read for rewriting: its text as UTF-8 and how it was encoded, so that what is written
// back keeps the encoding (a GB2312 declaration keeps its GB18030 bytes) and everything not changed.
struct RawBidFile
{
    QString path;
    RawXml xml;
    QByteArray codec;
    bool byteOrderMark = false;
};

// Reads and checks the file; raises core::EngineError naming it when it cannot be read, decoded or
// parsed.
RawBidFile ReadRawBidFile(const QString& path);

// The UTF-8 text in the file's encoding; raises core::EngineError when a character has no code in it.
QByteArray EncodeLike(const RawBidFile& file, const QByteArray& utf8);

// Writes the bytes to a temporary file next to `path` and renames it over `path`, so a failure leaves
// whatever was there before. Raises core::FileError naming the file.
void SaveFileWhole(const QString& path, const QByteArray& bytes);

} // namespace bidreview::bidfile
