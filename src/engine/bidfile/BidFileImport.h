#pragma once

#include "bidfile/ImportOptions.h"

#include <QString>

namespace bidreview::core {
class Prompter;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::bidfile {

// Shown whenever an import fails, whatever the cause.
inline constexpr char16_t kImportFailedMessage[] = u"导入XML数据文件出错，请检查XML文件格式是否正确!";
// Title of the import's progress window, and its first text.
inline constexpr char16_t kImportWindowTitle[] = u"导入XML投标文件";
inline constexpr char16_t kLoadingText[] = u"正在装载XML文件......";

class BidDocument;

// Reads one bid or control-price file into project row `project` of owner `owner`, replacing what the
// row held; a project that does not exist (0, -1) gets a new row. Returns the project's XMID, or -1
// when nothing was imported: a file without a GCMS header (no message) or any failure (message
// kImportFailedMessage through the prompter). The whole import, including the removal of the earlier
// content, is one unit of work, so a failed import leaves the project exactly as it was.
// Progress goes to the prompter: texts, bar 0 over the unit projects, bar 1 within the current step.
// `failure`, when given, receives the technical reason of a failure for logs and the command line.
// ReadBidFile followed by ImportBidDocument.
qint64 ImportBidFile(store::Database& db, const QString& path, qint64 owner, qint64 project,
                     const ImportOptions& options, core::Prompter& prompter, QString* failure = nullptr);

// The first half of ImportBidFile: reads and parses the file. False after a failure, reported as
// ImportBidFile reports one. A caller whose own unit of work holds the import reads the file before
// it begins that unit: the unit takes the database's write lock, and a large file takes a while.
bool ReadBidFile(BidDocument& document, const QString& path, core::Prompter& prompter,
                 QString* failure = nullptr);

// The second half of ImportBidFile: imports a document ReadBidFile has read.
qint64 ImportBidDocument(store::Database& db, const BidDocument& document, qint64 owner, qint64 project,
                         const ImportOptions& options, core::Prompter& prompter, QString* failure = nullptr);

// "导入 " + the file name: the caption of the progress window.
QString ImportCaption(const QString& path);

} // namespace bidreview::bidfile
