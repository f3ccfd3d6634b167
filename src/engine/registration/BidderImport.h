#pragma once

#include "bidfile/ImportOptions.h"

#include <QList>
#include <QString>
#include <functional>

namespace bidreview::core {
class Prompter;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::registration {

// What the import of a bidder's files may need besides the import settings.
struct BidderImportOptions
{
    bidfile::ImportOptions import;
    // Opens the manual structure matching of (bidder, project) when the user asks for it after the
    // automatic matching; without it (command line, tests) the question is only answered.
    std::function<void(qint64 bidder, qint64 project)> manualStructureMatching;
};

struct BidderImportResult
{
    qint64 projectId = -1; // the filled project row; -1 when the import failed
    QString failure;       // why it failed, for logs and the command line
    bool ok() const { return projectId > 0; }
};

// Imports a bid file into project row `project` of bidder `bidder` and brings the bidder up to date:
// the import with the price limits is one unit of work; then the structure matching with its questions
// (see MatchAfterImport). When the import fails the operation stops there: the project keeps what it
// held, the bidder keeps its rejection code (3 after registration) and is not matched, and the failure
// is told through the prompter and returned.
BidderImportResult ImportBidderFile(store::Database& db, qint64 bidder, qint64 project, const QString& file,
                                    const BidderImportOptions& options, core::Prompter& prompter);

// Brings a bidder up to date once the import of its files is stored: the structure matching of each
// imported project with its questions and the optional manual step, then the item matching and the
// admission (price limits, reserves) in one unit of work. The questions and the matching dialog come
// only after the import has been committed, so no window waits while the database is locked.
void MatchAfterImport(store::Database& db, qint64 bidder, const QList<qint64>& projects,
                      const BidderImportOptions& options, core::Prompter& prompter);

// "匹配项目" once the structure has been linked by hand: the item matching of the bidder, then the
// reserves ranked again. One unit of work.
void RematchBidder(store::Database& db, qint64 bidder);

} // namespace bidreview::registration
