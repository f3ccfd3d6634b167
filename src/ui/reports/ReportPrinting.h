#pragma once

class QPrinter;

namespace bidreview::reportrender {
class ReportDocument;
}

namespace bidreview::ui {

// Prints every page of the report on the printer (whose paper and orientation the document takes on).
// A printer that cannot start raises EngineError, so the user never takes nothing for a printed report.
void PrintReportDocument(QPrinter& printer, reportrender::ReportDocument& document);

} // namespace bidreview::ui
