#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace bidreview::reports {

// One of the thirteen review tables, numbered as the dialog lists them.
struct ReportInfo
{
    int number = 0;
    QString name;                      // "造价偏差", ...
    QString templateName;              // file under the home's report/ folder
    QString comprehensiveTemplateName; // the template of the comprehensive method, when it has its own
};

inline constexpr int kReportCount = 13;

// The reports in list order.
const QList<ReportInfo>& ReportCatalog();
std::optional<ReportInfo> FindReport(int number);

// The template file the report uses under the evaluation method (0 lowest price, 1 comprehensive).
QString ReportTemplateName(const ReportInfo& report, int method);

// The file name an exported report gets, without extension: "<number> <name>".
QString ReportFileBaseName(const ReportInfo& report);

} // namespace bidreview::reports
