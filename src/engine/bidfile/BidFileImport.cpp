#include "bidfile/BidFileImport.h"

#include "bidfile/BidDocument.h"
#include "bidfile/BidFileBytes.h"
#include "bidfile/BidFileError.h"
#include "bidfile/BidFileImporter.h"
#include "core/Prompter.h"
#include "review/correction/CorrectBids.h"
#include "store/DatabaseError.h"
#include "store/DecisionRecord.h"
#include "store/UnitOfWork.h"

#include <QFileInfo>
#include <future>

namespace bidreview::bidfile {

namespace {

qint64 Fail(core::Prompter& prompter, QString* failure, const QString& reason)
{
    if (failure)
        *failure = reason;
    prompter.error(QString::fromUtf16(kImportFailedMessage));
    return -1;
}

// Runs one half of the import; a failure is told the user and returned as -1 with its reason.
template <typename Step> qint64 Reported(core::Prompter& prompter, QString* failure, Step step)
{
    if (failure)
        failure->clear();
    try {
        return step();
    } catch (const core::OperationCancelled&) {
        throw; // the user stopped it: no failure to report
    } catch (const BidFileError& e) {
        return Fail(prompter, failure, e.message());
    } catch (const store::DatabaseError& e) {
        return Fail(prompter, failure, e.message());
    } catch (const std::exception& e) {
        return Fail(prompter, failure, QString::fromLocal8Bit(e.what()));
    }
}

// The file's fingerprint goes with its project row and into the decision record, in the import's unit.
void RecordImport(store::Database& db, qint64 owner, qint64 project, const FileFingerprint& fingerprint)
{
    if (fingerprint.isEmpty())
        return;
    StoreFingerprint(db, project, fingerprint);
    store::RecordDecision(db, {.action = QStringLiteral("导入投标文件"),
                               .bidder = owner,
                               .objectTable = QStringLiteral("GCMS"),
                               .objectKey = QString::number(project),
                               .after = fingerprint.text()});
}

} // namespace

qint64 ImportBidFile(store::Database& db, const QString& path, qint64 owner, qint64 project,
                     const ImportOptions& options, core::Prompter& prompter, QString* failure)
{
    BidDocument document;
    if (!ReadBidFile(document, path, prompter, failure))
        return -1;
    return ImportBidDocument(db, document, owner, project, options, prompter, failure);
}

bool ReadBidFile(BidDocument& document, const QString& path, core::Prompter& prompter, QString* failure)
{
    // The hash runs on another core beside the parse, from a read of its own, so the record costs the
    // import next to nothing. Only a file the reading accepts is hashed: a FIFO would block it for ever.
    std::future<FileFingerprint> hashing = std::async(std::launch::async, [path] {
        const QFileInfo info(path);
        return info.isFile() && info.size() <= kMaxBidFileSize ? FingerprintOfFile(path) : FileFingerprint{};
    });
    const bool read = Reported(prompter, failure, [&] {
                          document.load(path);
                          return qint64(1);
                      }) > 0;
    document.setFingerprint(hashing.get());
    return read;
}

qint64 ImportBidDocument(store::Database& db, const BidDocument& document, qint64 owner, qint64 project,
                         const ImportOptions& options, core::Prompter& prompter, QString* failure)
{
    return Reported(prompter, failure, [&]() -> qint64 {
        if (!document.header())
            return -1; // not a bid file of this schema: nothing to do and nothing to say
        // One unit of work from the deletion of the old content to the totals: a half-imported bid
        // would be worse than the old one.
        store::UnitOfWork work(db);
        BidFileImporter importer(db, owner, options, prompter);
        const qint64 projectId = importer.run(document, project);
        RecordImport(db, owner, projectId, document.fingerprint());
        // The correction shown for the old bid no longer holds: the next showing corrects it again.
        review::ForgetCorrection(db, owner);
        work.commit();
        return projectId;
    });
}

QString ImportCaption(const QString& path)
{
    return QStringLiteral("导入 ") + QFileInfo(path).fileName();
}

} // namespace bidreview::bidfile
