#pragma once

#include "bidfile/ImportOptions.h"
#include "registration/BidderFolders.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace bidreview::core {
class Prompter;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::registration {

inline constexpr char16_t kTendererFolderMissingMessage[] = u"招标人目录不存在，没有导入任何文件：";
inline constexpr char16_t kTendererFolderEmptyMessage[] = u"招标人目录中没有XML文件，没有导入任何文件：";
inline constexpr char16_t kControlFilesFailedMessage[] =
    u"以下预算造价文件导入失败，没有导入任何文件，原来的预算造价文件和投标人保持不变：";

// The two choices of the window "批量导入工程".
struct ControlBatchOptions
{
    bool deleteControlProjects = true; // "删除原来预算造价文件"
    bool deleteBidders = true;         // "删除原来投标人信息"
};

struct ControlBatchResult
{
    bool started = false;    // false: the tenderee folder is missing or holds no XML file
    qint64 controlId = 0;    // C after the import (also when nothing was kept)
    QStringList files;       // the XML files of the tenderee folder, in name order
    QList<qint64> projects;  // XMID of every project imported, in file order; empty when a file failed
    QStringList failedFiles; // every file that could not be imported
    QStringList failures;    // the same as "file: reason"
    bool ok() const { return started && failures.isEmpty(); }
};

// "导入预算造价文件“name”......": the progress text while one control-price file is imported.
QString ControlFileProgressText(const QString& file);

// The batch import of the control-price files of the tenderee folder (not its subfolders): the
// control-price row is made when missing; each file becomes a new project named after it
// (ControlProjectNameOfFile) with an empty linked row for every bidder; once every file has imported,
// with deleteControlProjects the projects that were there before go, with the bidders' rows linked to
// them, and with deleteBidders the bidders; then the price limits of all bidders and the reserve
// ranking. All or nothing: when any file fails, the others are still tried so that every failed file
// is told at the end, and nothing is changed at all (the old control price and bidders stay, no new
// project is kept). A missing or empty tenderee folder is told and changes nothing. One unit of work.
ControlBatchResult ImportControlPriceFiles(store::Database& db, const BatchImportFolders& folders,
                                           const ControlBatchOptions& options,
                                           const bidfile::ImportOptions& importOptions,
                                           core::Prompter& prompter);

} // namespace bidreview::registration
