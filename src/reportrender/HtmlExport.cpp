#include "core/FileError.h"
#include "reportrender/ReportDocument.h"
#include "reportrender/ReportExport.h"

#include <QDir>
#include <QSaveFile>

namespace bidreview::reportrender {

void WriteHtml(const ReportDocument& document, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(document.html().toUtf8()) < 0 || !file.commit())
        throw core::FileError(QStringLiteral("无法写入文件：") + QDir::toNativeSeparators(path), path);
}

} // namespace bidreview::reportrender
