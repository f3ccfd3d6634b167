/*
 * Adds bidders from bid files in a batch. For each file, AddBidderFromFile reads it through
 * PreparedImport, then registers a bidder named after the file and imports into the bidder's first
 * project row, all inside one unit of work. MatchAfterImport runs after that unit is committed.
 * AddBiddersFromFiles takes the files in order, reports progress and calls the callbacks, and
 * collects the new ids and the failure reasons. At the end it warns once with the names of the
 * failed files.
 */
#include "registration/BiddersFromFiles.h"

#include "bidfile/BidFileImport.h"
#include "bidfile/PreparedImport.h"
#include "core/FileLists.h"
#include "core/ProgressScope.h"
#include "core/Prompter.h"
#include "matching/ItemMatching.h"
#include "registration/BidderRegistration.h"
#include "registration/ControlProject.h"
#include "review/status/Admission.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

#include <QFileInfo>

namespace bidreview::registration {

namespace {

// TBRID of the new bidder, or 0 when the file was not imported (everything taken back).
qint64 AddBidderFromFile(store::Database& db, const QString& file, const BidderImportOptions& options,
                         core::Prompter& prompter, QString& failure)
{
    // A name that is blank after trimming fails before the file is even read.
    const QString name = core::FileBaseName(file);
    if (name.trimmed().isEmpty()) {
        failure = QStringLiteral("the file name gives no bidder name");
        return 0;
    }
    qint64 bidder = 0;
    qint64 project = 0;
    {
        // The file is read before the unit of work opens, so an unreadable file never causes a
        // bidder to be registered; the import writes its reason into failure.
        bidfile::PreparedImport import(file, prompter, &failure);
        if (!import.isRead())
            return 0;
        store::UnitOfWork work(db);
        bidder = RegisterBidder(db, name);
        // firstProject is 0 when the control price has no projects, because the null scalar
        // converts to 0.
        const qint64 firstProject =
            db.scalar(QStringLiteral("SELECT XMID FROM GCMS WHERE TBRID=?1 ORDER BY XMID LIMIT 1"), {bidder})
                .toLongLong();
        project = import.into(db, bidder, firstProject, options.import, &failure);
        if (project <= 0) {
            if (failure.isEmpty()) { // the import keeps quiet about a file that is no bid file at all
                failure = QStringLiteral("the file holds no project (GCMS)");
                prompter.error(QString::fromUtf16(bidfile::kImportFailedMessage));
            }
            // Returning before commit leaves the registration and its project rows uncommitted.
            return 0; // the unit of work takes the registration back
        }
        work.commit();
    }
    // This runs after commit, so the bidder stays registered whatever the matching does.
    MatchAfterImport(db, bidder, {project}, options, prompter);
    return bidder;
}

} // namespace

AddBiddersResult AddBiddersFromFiles(store::Database& db, const QStringList& files,
                                     const AddBiddersOptions& options, core::Prompter& prompter)
{
    AddBiddersResult result;
    QStringList failedNames;
    // Each file is its own unit of work; a cancel is heard between two files.
    core::ProgressScope progress(prompter, QStringLiteral("批量增加投标人"), int(files.size()));
    for (const QString& file : files) {
        if (options.fileStarting)
            options.fileStarting(file);
        QString failure;
        // failure stays empty unless AddBidderFromFile sets it.
        const qint64 bidder = AddBidderFromFile(db, file, options.import, prompter, failure);
        if (options.fileFinished)
            options.fileFinished(file);
        if (bidder > 0) {
            result.bidders.append(bidder);
        } else {
            result.failures.append(file + QStringLiteral(": ") + failure);
            // The warning shows only file names; the full path with its reason stays in
            // result.failures.
            failedNames.append(QFileInfo(file).fileName());
        }
        // Progress steps after every file, whether it succeeded or failed.
        progress.step();
    }
    if (!failedNames.isEmpty())
        prompter.warn(QString::fromUtf16(kFilesNotAddedMessage) + QLatin1Char('\n') +
                      failedNames.join(QLatin1Char('\n')));
    return result;
}

} // namespace bidreview::registration
