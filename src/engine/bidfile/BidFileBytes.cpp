/*
 * Reads a whole bid file into memory after checking that the path names a regular file no larger
 * than kMaxBidFileSize. Otherwise it raises BidFileError.
 */
#include "bidfile/BidFileBytes.h"

#include "bidfile/BidFileError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bidreview::bidfile {

QByteArray ReadBidFileBytes(const QString& path)
{
    const QFileInfo info(path);
    // A path that does not exist passes this check and is refused by the open below, with the
    // system's error text.
    if (info.exists() && !info.isFile())
        throw BidFileError(QStringLiteral("不是普通文件(文件夹、管道或设备)，不能作为投标文件导入: %1")
                               .arg(QDir::toNativeSeparators(path)));
    // The size is checked before opening, so an oversized file is never read.
    if (info.size() > kMaxBidFileSize)
        throw BidFileError(QStringLiteral("文件太大(%1 字节，投标文件最多 %2 字节): %3")
                               .arg(info.size())
                               .arg(kMaxBidFileSize)
                               .arg(QDir::toNativeSeparators(path)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BidFileError(QStringLiteral("无法读取文件 %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

} // namespace bidreview::bidfile
