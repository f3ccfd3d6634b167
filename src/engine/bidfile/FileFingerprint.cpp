#include "bidfile/FileFingerprint.h"

#include "store/Database.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>

namespace bidreview::bidfile {

QString FileFingerprint::text() const
{
    return QStringLiteral("%1, %2 字节, SHA-256 %3, 修改时间 %4")
        .arg(fileName)
        .arg(size)
        .arg(sha256, modified);
}

FileFingerprint FingerprintOfBytes(const QByteArray& bytes)
{
    FileFingerprint fingerprint;
    fingerprint.size = bytes.size();
    fingerprint.sha256 =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    return fingerprint;
}

void AddFileDetails(FileFingerprint& fingerprint, const QString& path)
{
    const QFileInfo info(path);
    fingerprint.fileName = info.fileName();
    fingerprint.modified = info.lastModified().toUTC().toString(Qt::ISODate);
}

void StoreFingerprint(store::Database& db, qint64 project, const FileFingerprint& fingerprint)
{
    db.execute(QStringLiteral("UPDATE GCMS SET WJM=?1, WJDX=?2, WJSHA256=?3, WJSJ=?4 WHERE XMID=?5"),
               {fingerprint.fileName, fingerprint.size, fingerprint.sha256, fingerprint.modified, project});
}

} // namespace bidreview::bidfile
