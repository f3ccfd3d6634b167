#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::analysis {

struct PairSimilarity;

// The fingerprints of one imported file (GCMS) as the file signals compare them.
struct ImportedFile
{
    QString sha256;
    qint64 size = 0;
    QString modified;
};

// TBRID -> the files imported for that bidder (those imported before fingerprints were kept have none).
using BidderFiles = QHash<qint64, QList<ImportedFile>>;

BidderFiles LoadBidderFiles(store::Database& db);

// identical_file: a file of one with the SHA-256 of a file of the other; identical_file_metadata: a
// file of each with the same size and modification time. The files carry no producing tool's fields.
void AddFileSignals(const BidderFiles& files, PairSimilarity& pair);

} // namespace bidreview::analysis
