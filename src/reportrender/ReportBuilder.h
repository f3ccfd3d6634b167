#pragma once

#include "reportrender/ReportDocument.h"

#include <QString>
#include <memory>

namespace bidreview::core {
class HomeFolder;
class Prompter;
} // namespace bidreview::core
namespace bidreview::store {
class Database;
}
namespace bidreview::reports {
struct ReportContext;
}

namespace bidreview::reportrender {

struct ReportData;

// The variable Date, today as yyyy-MM-dd, unless the data has one: the date every printed report carries.
void AddReportDate(ReportData& data);

// The template text bound to the data (with the variable Date, today as yyyy-MM-dd, unless the data
// has one) and laid out in pages, reporting to `progress` (see ReportDocument), the files it names read from
// resourceFolder only. A template past the limits of TemplateLimits.h raises EngineError before any work.
std::unique_ptr<ReportDocument> LayOutReport(const QString& templateText, ReportData data,
                                             const QString& title, core::Prompter* progress = nullptr,
                                             const QString& resourceFolder = {});

// Report `number` of the open project as printing it makes it: the home's template of the report (edited
// ones included) is read (the files it names from the home's report/ folder only), the report's data brought
// up to date and selected, the template bound and laid out. A missing template, a failing statement or a
// preparation this release lacks raises EngineError with the user's message; nothing is prepared when the
// template is missing.
std::unique_ptr<ReportDocument> BuildReport(store::Database& db, const reports::ReportContext& context,
                                            const core::HomeFolder& home, int number,
                                            core::Prompter* progress = nullptr);

// The path of the report's template in the home under the context's method.
QString ReportTemplatePathOf(const core::HomeFolder& home, const reports::ReportContext& context, int number);

} // namespace bidreview::reportrender
