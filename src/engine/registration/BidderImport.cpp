/*
 * Brings a bidder's data up to date once its bid files are stored. ImportBidderFile reads the
 * file, imports it and runs the admission in one unit of work. Only after that commit does it call
 * MatchAfterImport, which matches the structure of each project with its questions, then matches
 * items and admits in a second unit of work. RematchBidder reruns only the item matching and the
 * reserve ranking.
 */
#include "registration/BidderImport.h"

#include "bidfile/BidFileImport.h"
#include "bidfile/PreparedImport.h"
#include "core/Prompter.h"
#include "matching/ItemMatching.h"
#include "matching/StructureAfterImport.h"
#include "registration/ControlProject.h"
#include "review/status/Admission.h"
#include "review/status/Reserves.h"
#include "store/Database.h"
#include "store/UnitOfWork.h"

namespace bidreview::registration {

void MatchAfterImport(store::Database& db, qint64 bidder, const QList<qint64>& projects,
                      const BidderImportOptions& options, core::Prompter& prompter)
{
    const qint64 control = ControlPriceId(db);
    for (const qint64 project : projects) {
        const bool byHand = matching::MatchStructureAfterImport(db, control, bidder, project, prompter);
        // The manual step opens only when the matching reports hand work and a callback is set.
        if (byHand && options.manualStructureMatching)
            options.manualStructureMatching(bidder, project);
    }
    // The unit of work opens after the structure loop, so no question is asked while it holds the
    // database.
    store::UnitOfWork work(db);
    matching::MatchItems(db, control, bidder);
    review::AdmitBidders(db, bidder);
    work.commit();
}

void RematchBidder(store::Database& db, qint64 bidder)
{
    store::UnitOfWork work(db);
    matching::MatchItems(db, ControlPriceId(db), bidder);
    // Only the reserves are ranked again here; the price limits are not reapplied.
    review::RankReserves(db);
    work.commit();
}

BidderImportResult ImportBidderFile(store::Database& db, qint64 bidder, qint64 project, const QString& file,
                                    const BidderImportOptions& options, core::Prompter& prompter)
{
    BidderImportResult result;
    {
        // The file is read before the unit of work opens. A file that cannot be read returns with
        // projectId -1 and the reason the reader left in failure.
        bidfile::PreparedImport import(file, prompter, &result.failure);
        if (!import.isRead())
            return result;
        store::UnitOfWork work(db);
        result.projectId = import.into(db, bidder, project, options.import, &result.failure);
        if (result.projectId <= 0) {
            // Any result of 0 or less becomes -1, so ok() is false.
            result.projectId = -1;
            if (result.failure.isEmpty()) { // the import keeps quiet about a file that is no bid file at all
                result.failure = QStringLiteral("the file holds no project (GCMS): ") + file;
                prompter.error(QString::fromUtf16(bidfile::kImportFailedMessage));
            }
            return result;
        }
        review::AdmitBidders(db, bidder);
        work.commit();
    }
    // This runs after the block has closed, so the import is already committed when the matching
    // asks its questions.
    MatchAfterImport(db, bidder, {result.projectId}, options, prompter);
    return result;
}

} // namespace bidreview::registration
