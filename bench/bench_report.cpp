// Report benchmark: reports 4 ("不合理报价偏差明细", one row per unreasonable item of every bidder) and 13
// ("商务文件详细评审表", one row per bidder with every conclusion text) on the 30-bidder project of the
// review benchmark, each printed as a ratio of what rendering costs (binding the template to the rows, laying
// the pages out, painting every page as the preview does) to the dataset query itself (CurrentReportDataset),
// measured in the same run. The reports' preparations run once before, as printing them would.
//
// Usage: bench_report [--items N] [--bidders N] [--keep DIR]
#include "ReviewBenchProject.h"
#include "core/HomeFolder.h"
#include "core/ReportTemplateFiles.h"
#include "reportrender/ReportBuilder.h"
#include "reportrender/ReportData.h"
#include "reportrender/ReportDocument.h"
#include "reportrender/ReportTemplate.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDataset.h"
#include "stages/ReviewStages.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace bidreview;
using bench::Best;

namespace {

void PaintPage(const reportrender::ReportDocument& document, int page)
{
    QPicture picture;
    QPainter painter(&picture);
    document.paintPage(painter, page);
}

// What the preview costs before it shows anything: the template bound and laid out, the first page painted
// (it paints the others as they come into sight).
void RenderFirstPage(const QString& templateText, const reports::ReportDataset& dataset, const QString& title)
{
    PaintPage(*reportrender::LayOutReport(templateText, reportrender::ReportDataOf(dataset), title), 0);
}

// What printing and the PDF cost: the template bound and laid out, every page painted.
int RenderPages(const QString& templateText, const reports::ReportDataset& dataset, const QString& title)
{
    const std::unique_ptr<reportrender::ReportDocument> document =
        reportrender::LayOutReport(templateText, reportrender::ReportDataOf(dataset), title);
    const int pages = document->pageCount();
    for (int page = 0; page < pages; ++page)
        PaintPage(*document, page);
    return pages;
}

void PrintReport(store::Database& db, const reports::ReportContext& context, const core::HomeFolder& home,
                 int number)
{
    const QString text =
        reportrender::ReadReportTemplate(reportrender::ReportTemplatePathOf(home, context, number));
    const QString title = reports::FindReport(number)->name;
    QElapsedTimer timer;
    timer.start();
    reports::ReportDatasetOf(db, context, number);
    const double preparation = timer.nsecsElapsed() / 1e9;
    reports::ReportDataset dataset;
    const double query = Best([&] { dataset = reports::CurrentReportDataset(db, context, number); });
    int pages = 0;
    const double firstPage = Best([&] { RenderFirstPage(text, dataset, title); });
    const double render = Best([&] { pages = RenderPages(text, dataset, title); });
    std::printf(
        "report%d_rows=%lld\nreport%d_pages=%d\nreport%d_preparation_seconds=%.3f\n"
        "report%d_query_seconds=%.4f\nreport%d_first_page_seconds=%.3f\nreport%d_first_page_ratio=%.2f\n"
        "report%d_render_seconds=%.3f\nreport%d_ratio=%.2f\n",
        number, qint64(dataset.rows.count()), number, pages, number, preparation, number, query, number,
        firstPage, number, query > 0 ? firstPage / query : 0, number, render, number,
        query > 0 ? render / query : 0);
}

} // namespace

int main(int argc, char** argv)
{
    // Laying out text needs fonts but no screen, as on the command line.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bench::BenchOptions options = bench::ParseBenchOptions(app.arguments());
    const qint64 items = options.items;
    const int bidders = options.bidders;
    QTemporaryDir temporary;
    const QString folder = options.keep.isEmpty() ? temporary.path() : options.keep;
    QDir().mkpath(folder);
    const core::HomeFolder home(QDir(folder).filePath(QStringLiteral("home")));
    if (!core::WriteDefaultReportTemplates(home))
        qFatal("the report templates could not be written");

    bench::Project project = bench::BuildProject(folder, bench::GenerateFiles(folder, items), bidders);
    store::Database& db = *project.db;
    bench::MarkOneItemInSevenUnreasonable(project);
    // Report 13 prints what the review found: the stages run first, as a committee runs them.
    for (const QString& stage : stages::DefaultReviewStageNames(project.context.method))
        stages::RunReviewStage(db, project.context, stage);
    reports::ReportContext context;
    context.review = project.context;
    context.projectName = QStringLiteral("基准工程");
    std::printf("bidders=%d\n", bidders);
    for (const int number : {4, 13})
        PrintReport(db, context, home, number);
    return 0;
}
