#pragma once

#include "core/ZipArchive.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::reports {

// The project an archive seals.
struct ArchivedProject
{
    qint64 id = 0;
    QString name;
};

inline constexpr char16_t kArchiveDatabaseMember[] = u"project.mdb";
inline constexpr char16_t kArchiveRecordMember[] = u"评审记录.csv";
inline constexpr char16_t kArchiveManifestMember[] = u"manifest.json";

// The sealed evaluation archive: a consistent snapshot of the project database, the decision record as
// CSV, the printed tables the caller made (documents, e.g. "reports/1 ….pdf") and manifest.json naming
// each member's SHA-256, the bid files' fingerprints and the record's final hash; written atomically.
void WriteEvaluationArchive(store::Database& db, const ArchivedProject& project,
                            const QList<core::ZipMember>& documents, const QString& path);

struct ArchiveCheck
{
    bool intact = true;
    QString problem;    // the first mismatch, in the user's words
    int members = 0;    // listed in the manifest
    qint64 entries = 0; // of the decision record
    QString finalHash;
};

// Checks every member against the manifest and the record's chain against the manifest's final hash.
// Throws core::EngineError for a file that is no archive of this program or is damaged.
ArchiveCheck VerifyEvaluationArchive(const QString& path);

} // namespace bidreview::reports
