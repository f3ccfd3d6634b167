/*
 * Builds the fixed table of the thirteen reports and answers three questions from it: which entry
 * has a given number, which template file an evaluation method uses, and what file name an
 * exported report gets. Each entry's template names get ".html" appended. The comprehensive-method
 * name stays empty when a report has no template of its own, and ReportTemplateName then falls
 * back to the ordinary one.
 */
#include "reports/ReportCatalog.h"

#include "core/EvaluationParameters.h"

namespace bidreview::reports {

namespace {

// A null comprehensive name yields an empty QString, the marker that ReportTemplateName checks for
// "no separate template".
ReportInfo Report(int number, const char16_t* name, const char16_t* base,
                  const char16_t* comprehensive = nullptr)
{
    const QString html = QStringLiteral(".html");
    return {number, QString::fromUtf16(name), QString::fromUtf16(base) + html,
            comprehensive ? QString::fromUtf16(comprehensive) + html : QString()};
}

} // namespace

const QList<ReportInfo>& ReportCatalog()
{
    // Built once on the first call as a function-local static; only report 13 passes a separate
    // comprehensive template.
    static const QList<ReportInfo> reports{
        Report(1, u"造价偏差", u"tbrbjpc"),
        Report(2, u"风险保证金", u"tbrfxbzj"),
        Report(3, u"不合理报价偏差", u"tbrbhlbj"),
        Report(4, u"不合理报价偏差明细", u"tbrbjpcb"),
        Report(5, u"废标原因报表", u"tbrfbys"),
        Report(6, u"报价一致性", u"报价一致性"),
        Report(7, u"不可竞争费", u"不可竞争费"),
        Report(8, u"规费费率、税率", u"规费费率、税率"),
        Report(9, u"暂列金额、甲供材料费、预留金", u"暂列金额、甲供材料费、预留金"),
        Report(10, u"报价负数", u"报价负数"),
        Report(11, u"修改分部分项工程量清单项目或数量", u"修改分部分项工程量清单项目或数量"),
        Report(12, u"环境保护、文明施工、安全施工、临时设施项目评审细表",
               u"环境保护、文明施工、安全施工、临时设施项目评审细表"),
        Report(13, u"商务文件详细评审表", u"商务文件详细评审表(最低价中标法)",
               u"商务文件详细评审表(综合评估法)"),
    };
    return reports;
}

std::optional<ReportInfo> FindReport(int number)
{
    // Linear search over the catalog; any number outside 1..13 gives nullopt.
    for (const ReportInfo& report : ReportCatalog())
        if (report.number == number)
            return report;
    return std::nullopt;
}

QString ReportTemplateName(const ReportInfo& report, int method)
{
    // Every method other than kComprehensiveMethod, and a comprehensive report without its own
    // template, uses templateName.
    const bool comprehensive = method == core::EvaluationParameters::kComprehensiveMethod;
    return comprehensive && !report.comprehensiveTemplateName.isEmpty() ? report.comprehensiveTemplateName
                                                                        : report.templateName;
}

QString ReportFileBaseName(const ReportInfo& report)
{
    // For example, report 1 gives "1 造价偏差".
    return QString::number(report.number) + QLatin1Char(' ') + report.name;
}

} // namespace bidreview::reports
