/*
 * Builds a report document from a template and its data: the template's limits are checked, a Date
 * variable is added, the data is bound into the template text, and the result is parsed and laid
 * out as a ReportDocument. BuildReport first finds the report by its number, reads the template
 * chosen for that report and the review's method, and gathers the report's data set from the
 * database.
 */
#include "reportrender/ReportBuilder.h"

#include "core/EngineError.h"
#include "core/HomeFolder.h"
#include "core/ReportTemplateFiles.h"
#include "reportrender/ReportData.h"
#include "reportrender/TemplateBinder.h"
#include "reportrender/TemplateLimits.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDataset.h"

#include <QDate>

namespace bidreview::reportrender {

namespace {

// An unknown report number throws core::EngineError rather than returning nothing.
reports::ReportInfo ReportOf(int number)
{
    const std::optional<reports::ReportInfo> report = reports::FindReport(number);
    if (!report)
        throw core::EngineError(QStringLiteral("没有编号为 %1 的报表。").arg(number));
    return *report;
}

} // namespace

// Today's date as yyyy-MM-dd, added only when the data has no Date of its own, so a supplied one
// wins.
void AddReportDate(ReportData& data)
{
    if (!data.variables.contains(QStringLiteral("Date")))
        data.variables.insert(QStringLiteral("Date"),
                              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

std::unique_ptr<ReportDocument> LayOutReport(const QString& templateText, ReportData data,
                                             const QString& title, core::Prompter* progress,
                                             const QString& resourceFolder)
{
    // Limits are checked on the template as written, before any data is bound into it.
    CheckTemplateLimits(templateText, title);
    AddReportDate(data);
    return std::make_unique<ReportDocument>(ParseReportTemplate(BindTemplate(templateText, data)), title,
                                            progress, resourceFolder);
}

QString ReportTemplatePathOf(const core::HomeFolder& home, const reports::ReportContext& context, int number)
{
    // The template file's name depends on both the report and the review's method.
    return core::ReportTemplatePath(home,
                                    reports::ReportTemplateName(ReportOf(number), context.review.method));
}

std::unique_ptr<ReportDocument> BuildReport(store::Database& db, const reports::ReportContext& context,
                                            const core::HomeFolder& home, int number,
                                            core::Prompter* progress)
{
    // The report is looked up first, so an unknown number throws before the template is read or
    // the database is queried.
    const reports::ReportInfo report = ReportOf(number);
    const QString text = ReadReportTemplate(ReportTemplatePathOf(home, context, number));
    const reports::ReportDataset dataset = reports::ReportDatasetOf(db, context, number);
    // The report's name becomes the document's title and the home folder's report folder its
    // resource folder.
    return LayOutReport(text, ReportDataOf(dataset), report.name, progress, home.reportFolder());
}

} // namespace bidreview::reportrender
