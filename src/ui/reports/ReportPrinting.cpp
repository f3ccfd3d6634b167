#include "reports/ReportPrinting.h"

#include "core/EngineError.h"
#include "reportrender/OptionalProgress.h"
#include "reportrender/ReportDocument.h"

#include <QPainter>
#include <QPrinter>

namespace bidreview::ui {

void TakePrinterPaper(const QPrinter& printer, reportrender::ReportDocument& document)
{
    // The margins stay the template's, which the document paints itself from the sheet's corner.
    reportrender::PageSetup setup = document.pageSetup();
    setup.size = printer.pageLayout().pageSize().id();
    setup.orientation = printer.pageLayout().orientation();
    document.setPageSetup(setup);
}

void PrintReportDocument(QPrinter& printer, reportrender::ReportDocument& document)
{
    // The paper and orientation are the printer's: the user may have changed them.
    TakePrinterPaper(printer, document);
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw core::EngineError(
            QStringLiteral("打印机“%1”无法开始打印，报表没有打印。")
                .arg(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName()));
    const qreal scale = printer.resolution() / reportrender::ReportDocument::kDpi;
    painter.scale(scale, scale);
    reportrender::OptionalProgress steps(
        document.progress(), QStringLiteral("打印报表“%1”").arg(document.title()), document.pageCount());
    try {
        for (int page = 0; page < document.pageCount(); ++page) {
            if (page > 0)
                printer.newPage();
            document.paintPage(painter, page);
            steps.step();
        }
    } catch (...) {
        // A stopped print job is dropped whole rather than sent with half its pages.
        printer.abort();
        throw;
    }
}

} // namespace bidreview::ui
