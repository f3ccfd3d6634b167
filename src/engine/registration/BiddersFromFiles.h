#pragma once

#include "registration/BidderImport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace bidreview::core {
class Prompter;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::registration {

// Said once after "批量增加(&P)" when files could not be imported, followed by their names.
inline constexpr char16_t kFilesNotAddedMessage[] = u"以下文件导入失败，没有增加为投标人：";

struct AddBiddersOptions
{
    BidderImportOptions import;
    // Called before and after each file, e.g. to caption the progress window after it.
    std::function<void(const QString& file)> fileStarting;
    std::function<void(const QString& file)> fileFinished;
};

struct AddBiddersResult
{
    QList<qint64> bidders; // TBRID of every bidder added, in file order
    QStringList failures;  // "file: reason" of every file that was not added
};

// "批量增加(&P)": for each file in the order given, a bidder named after the file (its base name),
// the file imported into the bidder's first project row (lowest XMID; a new row when the control price
// has no project), the structure matching after the import with its questions, the item matching, the
// price limits of the bidder and the reserve ranking. Each file is one unit of work: a file that
// cannot be imported is told through the prompter and leaves no bidder behind (no half-registered
// bidder without a bid), and the other files go on. The files that failed are named once at the end.
AddBiddersResult AddBiddersFromFiles(store::Database& db, const QStringList& files,
                                     const AddBiddersOptions& options, core::Prompter& prompter);

} // namespace bidreview::registration
