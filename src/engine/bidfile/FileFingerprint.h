#pragma once

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::bidfile {

// What identifies an imported file apart from its content's meaning: two bidders who hand in the same
// bytes, or files with the same size and time, say more than any price.
struct FileFingerprint
{
    QString fileName; // the original name, without folder
    qint64 size = 0;
    QString sha256;   // hex; empty when nothing was read
    QString modified; // ISO 8601 UTC of the file's modification time; empty for bytes without a file

    bool isEmpty() const { return sha256.isEmpty(); }
    // "name, size 字节, SHA-256 …, 修改时间 …" for the record and the screens.
    QString text() const;
};

// The file's fingerprint, read in pieces (constant memory); empty when the file cannot be read.
FileFingerprint FingerprintOfFile(const QString& path);

// Stores the fingerprint on the project row (GCMS) the file was imported into.
void StoreFingerprint(store::Database& db, qint64 project, const FileFingerprint& fingerprint);

} // namespace bidreview::bidfile
