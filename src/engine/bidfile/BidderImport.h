#pragma once

#include "bidfile/ImportOptions.h"

#include <QString>
#include <functional>

namespace bidreview::core {
class Prompter;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::bidfile {

// What the import of a bidder's files may need besides the import settings.
struct BidderImportOptions
{
    ImportOptions import;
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
// the price limits, the structure matching after the import (with its questions), the item matching,
// the reserve ranking, then the price limits and the ranking once more with the matched bid.
// When the import fails the operation stops there: the project keeps what it held, the bidder keeps its
// rejection code (3 after registration) and is not matched, and the failure is told through the
// prompter and returned. One unit of work.
BidderImportResult ImportBidderFile(store::Database& db, qint64 bidder, qint64 project, const QString& file,
                                    const BidderImportOptions& options, core::Prompter& prompter);

// The structure matching after one file and its optional manual step (shared with the batch import).
void MatchStructureOfImport(store::Database& db, qint64 controlId, qint64 bidder, qint64 project,
                            const BidderImportOptions& options, core::Prompter& prompter);

} // namespace bidreview::bidfile
