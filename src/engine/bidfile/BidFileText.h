#pragma once

#include <QByteArray>

namespace bidreview::bidfile {

// The encoding named in the XML declaration ("" when there is none), upper-cased.
QByteArray DeclaredEncoding(const QByteArray& bytes);

// Turns the raw bytes of a bid file into UTF-8 for the parser, honouring a byte-order mark, the form
// of UTF-16 or UTF-32, or the declared encoding (any the platform's codecs know). GB2312, GBK and
// CP936 are read as GB18030: tools that declare GB2312 routinely write GBK-only characters, and
// GB18030 is a superset of all three. A byte sequence that is not valid in the encoding raises
// BidFileError; no character is ever replaced.
QByteArray BidFileUtf8(QByteArray bytes);

// The codec BidFileUtf8 reads the bytes with ("UTF-8", "GB18030", "UTF-16LE", ...), so that a tool
// rewriting the file can write it back in the same encoding.
QByteArray BidFileCodec(const QByteArray& bytes);

} // namespace bidreview::bidfile
