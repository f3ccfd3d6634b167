#pragma once

#include <QByteArray>
#include <QString>

namespace bidreview::bidfile {

// The largest bid file read. Real ones stay far below; the whole file is held in memory twice (the
// bytes and their UTF-8), so the limit keeps a wrong file from taking the machine's memory.
inline constexpr qint64 kMaxBidFileSize = qint64(1) << 30;

// The bytes of a bid file. Only a regular file of at most kMaxBidFileSize bytes is read: a folder, a
// FIFO or a device is refused before it is opened (a FIFO without a writer blocks the open for ever,
// /dev/zero never ends). Raises BidFileError naming the file.
QByteArray ReadBidFileBytes(const QString& path);

} // namespace bidreview::bidfile
