#pragma once

#include "bidfile/BidDocument.h"
#include "bidfile/ImportOptions.h"
#include "core/ProgressScope.h"

#include <QString>

namespace bidreview::store {
class Database;
}

namespace bidreview::bidfile {

// One file's import under a progress window of its own, captioned ImportCaption(path) and opening with
// kLoadingText; the window stays up while the object lives. The file is read and parsed when the
// object is made, so a caller whose own unit of work holds the import makes it before that unit
// begins: the unit takes the database's write lock, and a large file takes a while to read.
class PreparedImport final
{
  public:
    // A file that cannot be read is told the user (kImportFailedMessage); `failure` gets the reason.
    PreparedImport(const QString& path, core::Prompter& prompter, QString* failure = nullptr);
    PreparedImport(const PreparedImport&) = delete;
    PreparedImport& operator=(const PreparedImport&) = delete;

    bool isRead() const { return m_read; }
    // ImportBidDocument of the file read; -1 at once when it could not be read.
    qint64 into(store::Database& db, qint64 owner, qint64 project, const ImportOptions& options,
                QString* failure = nullptr);

  private:
    core::Prompter& m_prompter;
    core::ProgressScope m_window;
    BidDocument m_document;
    bool m_read = false;
};

} // namespace bidreview::bidfile
