#include "bidfile/BidFileImport.h"

#include "bidfile/BidDocument.h"
#include "bidfile/BidFileError.h"
#include "bidfile/BidFileImporter.h"
#include "core/ProgressScope.h"
#include "core/Prompter.h"
#include "store/DatabaseError.h"
#include "store/UnitOfWork.h"

#include <QFileInfo>

namespace bidreview::bidfile {

namespace {

qint64 Fail(core::Prompter& prompter, QString* failure, const QString& reason)
{
    if (failure)
        *failure = reason;
    prompter.error(QString::fromUtf16(kImportFailedMessage));
    return -1;
}

} // namespace

qint64 ImportBidFile(store::Database& db, const QString& path, qint64 owner, qint64 project,
                     const ImportOptions& options, core::Prompter& prompter, QString* failure)
{
    if (failure)
        failure->clear();
    try {
        BidDocument document;
        document.load(path);
        if (!document.header())
            return -1; // not a bid file of this schema: nothing to do and nothing to say
        // One unit of work from the deletion of the old content to the totals: a half-imported bid
        // would be worse than the old one.
        store::UnitOfWork work(db);
        BidFileImporter importer(db, owner, options, prompter);
        const qint64 projectId = importer.run(document, project);
        work.commit();
        return projectId;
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

qint64 ImportBidFileWithProgress(store::Database& db, const QString& path, qint64 owner, qint64 project,
                                 const ImportOptions& options, core::Prompter& prompter, QString* failure)
{
    const core::ProgressScope scope(prompter, ImportCaption(path));
    prompter.progressText(QString::fromUtf16(kLoadingText));
    prompter.keepAlive();
    return ImportBidFile(db, path, owner, project, options, prompter, failure);
}

QString ImportCaption(const QString& path)
{
    return QStringLiteral("导入 ") + QFileInfo(path).fileName();
}

} // namespace bidreview::bidfile
