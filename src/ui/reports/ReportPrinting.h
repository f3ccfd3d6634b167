#pragma once

class QPrinter;

namespace bidreview::reportrender {
class ReportDocument;
}

namespace bidreview::ui {

// Lays the report out again on the printer's paper and orientation (after a page set-up).
void TakePrinterPaper(const QPrinter& printer, reportrender::ReportDocument& document);

// Prints every page of the report on the printer (whose paper and orientation the document takes on).
// A printer that cannot start raises EngineError, so the user never takes nothing for a printed report.
void PrintReportDocument(QPrinter& printer, reportrender::ReportDocument& document);

} // namespace bidreview::ui
