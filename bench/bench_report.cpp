// Report benchmark: reports 4 ("不合理报价偏差明细", one row per unreasonable item of every bidder) and 13
// ("商务文件详细评审表", one row per bidder with every conclusion text) on the project of the review
// benchmark. Each is measured against a floor run in the same process: its longest table drawn cell by cell
// with QPainter on a QPdfWriter (ReportFloor.h). Printed per report:
//   render_ratio        the template bound, laid out and every page written to a PDF / the floor
//   first_page_seconds  from the report's data to the preview's first page painted
//   memory_peak_mb      the peak resident memory while the PDF is written (memory_data_mb: before it)
//   xlsx_ratio          the Excel export of the laid-out report / the same cells written bare
// The reports' preparations run once before, as printing them would. Large reports are measured once, the
// others as the best of a few runs.
//
// Usage: bench_report [--items N] [--bidders N] [--keep DIR]
#include "ReportFloor.h"
#include "ReviewBenchProject.h"
#include "core/HomeFolder.h"
#include "core/ReportTemplateFiles.h"
#include "reportrender/ReportBuilder.h"
#include "reportrender/ReportData.h"
#include "reportrender/ReportDocument.h"
#include "reportrender/ReportExport.h"
#include "reportrender/ReportTemplate.h"
#include "reportrender/TemplateBinder.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportDataset.h"
#include "stages/ReviewStages.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <malloc.h>

using namespace bidreview;

namespace {

// Rows past which one run is measured: a second would only repeat minutes.
constexpr qint64 kLargeReport = 20000;

double Measure(qint64 rows, const std::function<void()>& work)
{
    if (rows < kLargeReport)
        return bench::Best(work);
    QElapsedTimer timer;
    timer.start();
    work();
    return bench::Seconds(timer);
}

// A line of the kernel's account of this process's memory, in MB: VmHWM the peak resident set (which
// ResetPeakMemory starts again from now), VmRSS the present one.
double MemoryMb(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Heap freed by the runs before goes back to the system first, so the peak is the writing's own.
void ResetPeakMemory()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Inputs
{
    QString text;
    QString title;
    reports::ReportDataset dataset;
    QString folder;
};

std::unique_ptr<reportrender::ReportDocument> LayOut(const Inputs& in)
{
    return reportrender::LayOutReport(in.text, reportrender::ReportDataOf(in.dataset), in.title);
}

// What the preview costs before it shows anything: the template bound and laid out as far as the first page
// needs, that page painted.
void ShowFirstPage(const Inputs& in)
{
    const std::unique_ptr<reportrender::ReportDocument> document = LayOut(in);
    QImage image(document->pageSize().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    document->paintPage(painter, 0);
}

// What printing to a PDF costs: the template bound and laid out, every page written (kept with --keep).
int WritePdf(const Inputs& in, int number)
{
    const std::unique_ptr<reportrender::ReportDocument> document = LayOut(in);
    reportrender::WritePdf(*document, QDir(in.folder).filePath(QStringLiteral("report%1.pdf").arg(number)));
    return document->pageCount();
}

void Print(int number, const char* name, double value, const char* format = "%.3f")
{
    std::printf("report%d_%s=", number, name);
    std::printf(format, value);
    std::printf("\n");
}

void MeasureExcel(const Inputs& in, const bench::FloorTable& floor, int number)
{
    const qint64 rows = in.dataset.rows.count();
    const std::unique_ptr<reportrender::ReportDocument> document = LayOut(in);
    const QString path = QDir(in.folder).filePath(QStringLiteral("report.xlsx"));
    const double xlsx = Measure(rows, [&] { reportrender::WriteXlsx(*document, path); });
    const double bare = Measure(rows, [&] { bench::WriteFloorXlsx(floor, path); });
    Print(number, "xlsx_seconds", xlsx);
    Print(number, "xlsx_bare_seconds", bare);
    Print(number, "xlsx_ratio", bare > 0 ? xlsx / bare : 0, "%.2f");
}

void PrintReport(store::Database& db, const reports::ReportContext& context, const core::HomeFolder& home,
                 int number, const QString& folder)
{
    Inputs in;
    in.text = reportrender::ReadReportTemplate(reportrender::ReportTemplatePathOf(home, context, number));
    in.title = reports::FindReport(number)->name;
    in.folder = folder;
    QElapsedTimer timer;
    timer.start();
    reports::ReportDatasetOf(db, context, number);
    const double preparation = bench::Seconds(timer);
    in.dataset = reports::CurrentReportDataset(db, context, number);
    const qint64 rows = in.dataset.rows.count();
    reportrender::ReportData data = reportrender::ReportDataOf(in.dataset);
    reportrender::AddReportDate(data);
    const reportrender::ReportTemplate bound =
        reportrender::ParseReportTemplate(reportrender::BindTemplate(in.text, data));
    const QString floorPath = QDir(folder).filePath(QStringLiteral("floor.pdf"));
    const double floor = Measure(rows, [&] { bench::WriteFloorPdf(bound, floorPath); });
    const double firstPage = Measure(rows, [&] { ShowFirstPage(in); });
    ResetPeakMemory();
    const double dataMb = MemoryMb("VmRSS:");
    int pages = 0;
    const double render = Measure(rows, [&] { pages = WritePdf(in, number); });
    const double peakMb = MemoryMb("VmHWM:");
    std::printf("report%d_rows=%lld\nreport%d_pages=%d\n", number, rows, number, pages);
    Print(number, "preparation_seconds", preparation);
    Print(number, "floor_seconds", floor);
    Print(number, "render_seconds", render);
    Print(number, "render_ratio", floor > 0 ? render / floor : 0, "%.2f");
    Print(number, "first_page_seconds", firstPage);
    Print(number, "memory_data_mb", dataMb, "%.0f");
    Print(number, "memory_peak_mb", peakMb, "%.0f");
    MeasureExcel(in, bench::FloorTableOf(bound.body), number);
    std::fflush(stdout);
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
        PrintReport(db, context, home, number, folder);
    return 0;
}
