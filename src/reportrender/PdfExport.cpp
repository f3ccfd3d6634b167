/*
 * Exports a laid-out report document to PDF, painting every page in turn onto a QPdfWriter that
 * writes into an atomic file, which is committed only once painting has ended. A painter that
 * cannot start throws core::FileError naming the path, and a cancelled progress step leaves before
 * the commit.
 */
#include "core/AtomicFile.h"
#include "core/FileError.h"
#include "reportrender/OptionalProgress.h"
#include "reportrender/ReportDocument.h"
#include "reportrender/ReportExport.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>

namespace bidreview::reportrender {

namespace {

[[noreturn]] void CannotWrite(const QString& path)
{
    throw core::FileError(QStringLiteral("无法写入文件：") + QDir::toNativeSeparators(path), path);
}

void PaintPages(const ReportDocument& document, QPdfWriter& writer, const QString& path)
{
    QPainter painter;
    if (!painter.begin(&writer))
        CannotWrite(path);
    OptionalProgress steps(document.progress(), QStringLiteral("导出PDF"), document.pageCount());
    for (int page = 0; page < document.pageCount(); ++page) {
        // The writer starts with a page of its own, so a new one is added before every page but
        // the first.
        if (page > 0)
            writer.newPage();
        document.paintPage(painter, page);
        steps.step();
    }
    painter.end();
}

} // namespace

void WritePdf(const ReportDocument& document, const QString& path)
{
    core::AtomicFile file(path);
    {
        // The writer lives in its own scope, so it is destroyed before the file is committed.
        QPdfWriter writer(&file.device());
        // The writer's resolution is the document's, so the document paints in its own units.
        writer.setResolution(int(ReportDocument::kDpi));
        writer.setTitle(document.title());
        writer.setCreator(QStringLiteral("BidReview"));
        // The document paints its own margins; the writer's origin is the sheet's corner.
        QPageLayout layout = document.pageLayout();
        layout.setMinimumMargins(QMarginsF());
        layout.setMargins(QMarginsF());
        writer.setPageLayout(layout);
        PaintPages(document, writer, path);
    }
    file.commit();
}

} // namespace bidreview::reportrender
