#include "bidfile/PreparedImport.h"

#include "bidfile/BidFileImport.h"
#include "core/Prompter.h"

namespace bidreview::bidfile {

PreparedImport::PreparedImport(const QString& path, core::Prompter& prompter, QString* failure)
    : m_prompter(prompter), m_window(prompter, ImportCaption(path))
{
    // Shown and painted before the file is read: with a large file, reading is what takes long.
    prompter.progressText(QString::fromUtf16(kLoadingText));
    prompter.keepAlive();
    m_read = ReadBidFile(m_document, path, prompter, failure);
}

qint64 PreparedImport::into(store::Database& db, qint64 owner, qint64 project, const ImportOptions& options,
                            QString* failure)
{
    if (!m_read)
        return -1;
    return ImportBidDocument(db, m_document, owner, project, options, m_prompter, failure);
}

} // namespace bidreview::bidfile
