/*
 * Records and stores what identifies an imported file: its bare name, byte size, SHA-256 in hex
 * and modification time in UTC. FingerprintOfFile opens the file, streams it through OpenSSL's EVP
 * digest a megabyte at a time, and returns an empty fingerprint when the open or any digest step
 * fails. StoreFingerprint writes the four fields onto the GCMS row whose XMID is the given
 * project.
 */
#include "bidfile/FileFingerprint.h"

#include "store/Database.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <openssl/evp.h>

namespace bidreview::bidfile {

QString FileFingerprint::text() const
{
    // Hash and time go in one two-argument arg call, so they fill %3 and %4 together and their
    // text is not scanned again for placeholders.
    return QStringLiteral("%1, %2 字节, SHA-256 %3, 修改时间 %4")
        .arg(fileName)
        .arg(size)
        .arg(sha256, modified);
}

namespace {

struct FreeDigest
{
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// The file's SHA-256 in hex, read a megabyte at a time; empty when it cannot be read.
QString Sha256OfFile(QFile& file)
{
    // The deleter frees the context on every early return as well as at the end.
    std::unique_ptr<EVP_MD_CTX, FreeDigest> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return {};
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    qint64 read = 0;
    while ((read = file.read(buffer.data(), buffer.size())) > 0)
        if (EVP_DigestUpdate(context.get(), buffer.constData(), size_t(read)) != 1)
            return {};
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A negative last read is a read error, so no hash is given rather than one of part of the
    // file.
    if (read < 0 || EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return {};
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex());
}

} // namespace

FileFingerprint FingerprintOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QFileInfo info(path);
    FileFingerprint fingerprint;
    fingerprint.fileName = info.fileName();
    fingerprint.size = file.size();
    fingerprint.sha256 = Sha256OfFile(file);
    if (fingerprint.sha256.isEmpty())
        return {};
    fingerprint.modified = info.lastModified().toUTC().toString(Qt::ISODate);
    return fingerprint;
}

void StoreFingerprint(store::Database& db, qint64 project, const FileFingerprint& fingerprint)
{
    db.execute(QStringLiteral("UPDATE GCMS SET WJM=?1, WJDX=?2, WJSHA256=?3, WJSJ=?4 WHERE XMID=?5"),
               {fingerprint.fileName, fingerprint.size, fingerprint.sha256, fingerprint.modified, project});
}

} // namespace bidreview::bidfile
