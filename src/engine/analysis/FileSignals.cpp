/*
 * Loads each bidder's imported-file fingerprints from GCMS and sets a pair's two file flags by
 * testing every file of one bidder against every file of the other.
 */
#include "analysis/FileSignals.h"

#include "analysis/BidSimilarity.h"
#include "store/Database.h"
#include "store/RowSet.h"

namespace bidreview::analysis {

BidderFiles LoadBidderFiles(store::Database& db)
{
    BidderFiles files;
    store::RowSet rows = db.query(QStringLiteral(
        "SELECT TBRID, WJSHA256, WJDX, WJSJ FROM GCMS WHERE WJSHA256<>'' ORDER BY TBRID, XMID"));
    for (; !rows.atEnd(); rows.next())
        files[rows.value(0).toLongLong()].append(
            {rows.value(1).toString(), rows.value(2).toLongLong(), rows.value(3).toString()});
    return files;
}

void AddFileSignals(const BidderFiles& files, PairSimilarity& pair)
{
    // A bidder absent from the map yields an empty list, so the loops do nothing and both flags
    // keep the value the pair already had.
    const QList<ImportedFile> ofB = files.value(pair.b);
    for (const ImportedFile& a : files.value(pair.a))
        for (const ImportedFile& b : ofB) {
            pair.identicalFile = pair.identicalFile || a.sha256 == b.sha256;
            // An empty modification time never matches, so two files cannot tie on size alone.
            pair.identicalFileMetadata =
                pair.identicalFileMetadata ||
                (a.size == b.size && !a.modified.isEmpty() && a.modified == b.modified);
        }
}

} // namespace bidreview::analysis
