#pragma once

class QPrinter;

namespace bidreview::reportrender {
class ReportDocument;
}

namespace bidreview::ui {

// Prints every page of the report on the printer (whose paper and orientation the document takes on).
void PrintReportDocument(QPrinter& printer, reportrender::ReportDocument& document);

} // namespace bidreview::ui
