#pragma once

#include <QString>
#include <QStringList>

namespace bidreview::core {

class HomeFolder;

// The built-in report templates: their file names under the home's report/ folder.
QStringList DefaultReportTemplateNames();

// The template file of that name under the home's report/ folder.
QString ReportTemplatePath(const HomeFolder& home, const QString& fileName);

// Writes every built-in template the home lacks; a template the user edited is never touched.
// Returns false when one could not be written.
bool WriteDefaultReportTemplates(const HomeFolder& home);

// "恢复默认": replaces the home's template with the built-in one. Throws FileError when the file cannot
// be written or no template of that name is built in.
void RestoreDefaultReportTemplate(const HomeFolder& home, const QString& fileName);

} // namespace bidreview::core
