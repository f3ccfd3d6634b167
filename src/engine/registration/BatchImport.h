#pragma once

#include "registration/BidderFileList.h"
#include "registration/BidderImport.h"
#include "registration/RegisteredBidders.h"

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

inline constexpr char16_t kUnassignedFileMessage[] =
    u"查找到还有文件没有与招标文件对应，请选择后重新点导入！";
inline constexpr char16_t kBatchImportDoneMessage[] = u"导入文件已完成！";
inline constexpr char16_t kImportingState[] = u"正在导入...";
inline constexpr char16_t kDoneState[] = u"已完成";
inline constexpr char16_t kFailedState[] = u"导入失败";

// The state text of a row of the batch tree: file -1 is the bidder's own row.
using BatchRowState = std::function<void(int bidder, int file, const QString& state)>;

struct BatchImportOptions
{
    BidderImportOptions import;
    // A rerun of the batch would otherwise register every bidder a second time.
    RegisteredBidders registered = RegisteredBidders::Ask;
};

struct BatchImportResult
{
    bool started = false;      // false when an unassigned file stopped the import before it began
    int unassignedBidder = -1; // the first ticked file without a control-price project, to focus
    int unassignedFile = -1;
    QList<qint64> bidders; // TBRID of every bidder registered, in list order
    QList<int> skipped;    // list index of every ticked bidder left out as registered already
    int importedFiles = 0;
    QStringList failures; // "file: reason" of every file that could not be imported
};

// "开始导入(&O)": registers every ticked bidder of the list and imports its ticked files, each into
// the bidder's project row linked to the file's control-price project (or named like it), with the
// structure matching after each file; then per bidder the item matching, the price limits and the
// reserve ranking. A file that fails is reported and skipped; the others go on. Nothing is imported
// while a ticked file has no control-price project. Ticked bidders registered already under the same
// name are left out (their row shows kSkippedState) unless options.registered or the user's answer to
// the one question before the import says to register them again (RegisteredBiddersToSkip). Each
// bidder is one unit of work.
BatchImportResult StartBatchImport(store::Database& db, const BidderFileList& list,
                                   const BatchImportOptions& options, core::Prompter& prompter,
                                   const BatchRowState& showState = {});

} // namespace bidreview::registration
