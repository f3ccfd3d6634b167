/*
 * Writes a report document's HTML to a file as UTF-8 through core's atomic file write.
 */
#include "core/AtomicFile.h"
#include "reportrender/ReportDocument.h"
#include "reportrender/ReportExport.h"

namespace bidreview::reportrender {

void WriteHtml(const ReportDocument& document, const QString& path)
{
    core::WriteFileAtomically(path, document.html().toUtf8());
}

} // namespace bidreview::reportrender
