/*
 * Renders every catalogue report as a PDF, on a review fixture filled with findings of every kind,
 * so the results can be looked at by eye. It asserts nothing and runs only when
 * BIDREVIEW_SHOTS_DIR names an output folder. Each report's template is read from a seeded home,
 * bound to the report's current dataset, and written as report-number-method.pdf.
 */
#include "core/HomeFolder.h"
#include "core/ReportTemplateFiles.h"
#include "reportrender/ReportBuilder.h"
#include "reportrender/ReportData.h"
#include "reportrender/ReportExport.h"
#include "reportrender/ReportTemplate.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDataset.h"
#include "review/ReviewFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::reportrender {

namespace {

// Findings of every kind, so each table shows its columns filled and its long texts wrapped.
void FillFindings(reviewtest::ReviewFixture& f)
{
    store::Database& db = f.db();
    const QString lines =
        u"修改数量：\r\n（1）、综合楼->建筑工程->土石方工程->010101001001   平整场地 修改数量 100 为 120\r\n"
        u"（2）、综合楼->建筑工程->砌筑工程->010401001001   砖基础 修改数量 35.5 为 30\r\n"_s;
    // ?1 is used twice: it fills xgsl_bz and also begins jl_bz, which joins ?1, ?3 and ?4. This
    // statement changes only rows with IsYSZJ=0.
    db.execute(
        u"UPDATE TBR SET xgsl_bz=?1, xgxm_bz=?2, bkjzf_bz=?3, gfsj_bz=?4, qtxm_bz=?5, jl_bz=?1 || ?3 || ?4, "
        "FByS=?6, XMCSPCJE=12345.675, QTPCJE=2000, BZJPCJE=14345.68, XZJE=GCZJ, Score=93.5, "
        "hjbh=1200, wmsg=3500.5, aqsg=2800, lsss=4100, ylgc=0 WHERE IsYSZJ=0"_s,
        {lines, u"分部分项清单多项：\r\n（1）、综合楼->建筑工程->土石方工程->010101002002  挖沟槽土方\r\n"_s,
         u"文明施工、安全施工、临时设施、环境保护、大型机械设备检测：\r\n（1）、安全文明施工费 安全施工  2500 低于控制价 2800\r\n"_s,
         u"规费、税金与控制价不符合：\r\n（1）、综合楼->建筑工程社会保险费 为 2.5 不符合控制价 3\r\n"_s,
         u"暂列金额不符：\r\n（1）、综合楼->建筑工程暂列金额 为 8000 低于控制价 10000\r\n"_s,
         u"未按招标文件要求提交投标保证金；投标函未加盖单位公章。"_s});
    // Rows with a nonzero IsYSZJ get their own amounts, so both kinds of row show filled columns.
    db.execute(u"UPDATE TBR SET hjbh=1300, wmsg=3600, aqsg=2900, lsss=4200 WHERE IsYSZJ<>0"_s);
    db.execute(u"UPDATE TBR SET FBLX=2 WHERE TBRID=?1"_s, {f.ids().changed});
    // Every bidder except the control one gets flagged FBFX and DECS rows with a percentage and an
    // amount.
    db.execute(u"UPDATE FBFX SET isBHLBJ=1, BFB=25.5, PCJE=1250.5 WHERE TBRID<>?1"_s, {f.ids().control});
    db.execute(u"UPDATE DECS SET isBHLBJ=1, BFB=30, PCJE=800 WHERE TBRID<>?1"_s, {f.ids().control});
}

} // namespace

// Every built-in template as the PDF it prints, on the review project, into BIDREVIEW_SHOTS_DIR.
TEST(ReportShots, RenderEveryTemplateAsPdf)
{
    const QString shots = qEnvironmentVariable("BIDREVIEW_SHOTS_DIR");
    if (shots.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    QDir().mkpath(shots);
    QTemporaryDir dir;
    const core::HomeFolder home(dir.path());
    core::WriteDefaultReportTemplates(home);
    reviewtest::ReviewFixture f;
    FillFindings(f);
    // Method 0 renders every report; method 1 renders only those that have a comprehensive
    // template name.
    for (const int method : {0, 1}) {
        reports::ReportContext context{f.context(), u"综合楼工程"_s};
        context.review.method = method;
        for (const reports::ReportInfo& report : reports::ReportCatalog()) {
            if (method == 1 && report.comprehensiveTemplateName.isEmpty())
                continue;
            // The template path is chosen with the context, which now carries the method.
            const QString text = ReadReportTemplate(ReportTemplatePathOf(home, context, report.number));
            const auto document = LayOutReport(
                text, ReportDataOf(reports::CurrentReportDataset(f.db(), context, report.number)),
                report.name);
            WritePdf(*document, QDir(shots).filePath(u"report-%1-%2.pdf"_s.arg(report.number).arg(method)));
        }
    }
}

} // namespace bidreview::reportrender
