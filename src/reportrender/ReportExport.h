#pragma once

#include <QString>

namespace bidreview::reportrender {

class ReportDocument;

// Each writes the whole file or, on failure, leaves what was there and throws core::FileError naming it.

// Every page as the printer prints it; the text stays text (it can be searched and copied).
void WritePdf(const ReportDocument& document, const QString& path);

// The bound HTML as a browser shows it (UTF-8), without the page header and footer.
void WriteHtml(const ReportDocument& document, const QString& path);

// The laid-out tables as one worksheet: the paragraphs above and below a table as merged rows across it,
// table header rows bold and repeated on every printed page, merged cells merged, column widths as
// laid out, right-aligned numbers as numbers with their decimals, every other cell (item codes
// included) as text.
void WriteXlsx(const ReportDocument& document, const QString& path);

} // namespace bidreview::reportrender
