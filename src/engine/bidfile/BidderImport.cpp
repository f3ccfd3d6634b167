/*
 * Imports one bidder's bid file and then updates that bidder's review data, all inside one
 * WorkUnit whose commit is reached only when the import produced a project. MatchStructureOfImport
 * is the part also called per file by the batch import.
 */
#include "bidfile/BidderImport.h"

#include "bidfile/BidFileImport.h"
#include "bidfile/ControlProject.h"
#include "bidfile/WorkUnit.h"
#include "core/Prompter.h"
#include "matching/ItemMatching.h"
#include "matching/StructureAfterImport.h"
#include "review/status/PriceLimits.h"
#include "review/status/Reserves.h"
#include "store/Database.h"

namespace bidreview::bidfile {

void MatchStructureOfImport(store::Database& db, qint64 controlId, qint64 bidder, qint64 project,
                            const BidderImportOptions& options, core::Prompter& prompter)
{
    // byHand is true when the structure matching leaves a question for the user; the callback runs
    // only when one is set.
    const bool byHand = matching::MatchStructureAfterImport(db, controlId, bidder, project, prompter);
    if (byHand && options.manualStructureMatching)
        options.manualStructureMatching(bidder, project);
}

BidderImportResult ImportBidderFile(store::Database& db, qint64 bidder, qint64 project, const QString& file,
                                    const BidderImportOptions& options, core::Prompter& prompter)
{
    BidderImportResult result;
    WorkUnit work(db);
    result.projectId =
        ImportBidFileWithProgress(db, file, bidder, project, options.import, prompter, &result.failure);
    // Zero and -1 are both reported as -1; returning here never reaches work.commit().
    if (result.projectId <= 0) {
        result.projectId = -1;
        if (result.failure.isEmpty()) { // the import keeps quiet about a file that is no bid file at all
            result.failure = QStringLiteral("the file holds no project (GCMS): ") + file;
            prompter.error(QString::fromUtf16(kImportFailedMessage));
        }
        return result;
    }
    // The control price project's id, passed to both the structure and the item matching.
    const qint64 control = ControlPriceId(db);
    review::ApplyPriceLimits(db, bidder);
    MatchStructureOfImport(db, control, bidder, result.projectId, options, prompter);
    matching::MatchItems(db, control, bidder);
    review::RankReserves(db);
    review::ApplyPriceLimits(db, bidder);
    review::RankReserves(db);
    work.commit();
    return result;
}

} // namespace bidreview::bidfile
