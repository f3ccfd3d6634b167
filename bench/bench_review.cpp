// Review benchmark: what the review stages compute when their screens open (bill conformity, negative
// prices, fees and other items, main items, non-competitive fees) for every bidder of a large project, as a
// ratio to the least any program must spend on the same data: one scan of every bidder row those stages read
// (FBFX, DECS, GF, QTXM, FLCS), reading every value, measured in the same run. Also prints what opening a
// screen costs for one bidder (its counts and its first list). Later review stages add their names to
// kStages; the arithmetic correction has a line of its own.
//
// Usage: bench_review [--items N] [--bidders N] [--keep DIR]
#include "ReviewBenchProject.h"
#include "analysis/BidSimilarity.h"
#include "analysis/PriceComparison.h"
#include "review/common/ReviewContext.h"
#include "review/conformity/ConformityCounts.h"
#include "review/conformity/ConformityLists.h"
#include "review/fees/FeeCounts.h"
#include "review/mainitems/DroppedItemCounts.h"
#include "review/mainitems/MainItemLists.h"
#include "review/negative/NegativePriceText.h"
#include "review/noncompetitive/NonCompetitiveFeeText.h"
#include "stages/ReviewStages.h"
#include "store/Database.h"
#include "store/DecisionRecord.h"
#include "store/RowSet.h"
#include "store/UnitOfWork.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <sqlite3.h>

using namespace bidreview;
using bench::Best;
using bench::BuildProject;
using bench::GenerateFiles;
using bench::kRuns;
using bench::Project;
using bench::Seconds;

namespace {

const QStringList kStages{QStringLiteral("conformity"),   QStringLiteral("negative"),
                          QStringLiteral("fees"),         QStringLiteral("score"),
                          QStringLiteral("mainitems"),    QStringLiteral("noncompetitive"),
                          QStringLiteral("unreasonable"), QStringLiteral("deviation")};

// A floor: every value of every bidder row of the tables, stepped once with one statement per table.
// `linkedOnly` keeps the rows linked to a control-price row.
qint64 ScanBidderTables(store::Database& db, qint64 control, std::initializer_list<const char*> tables,
                        bool linkedOnly = false)
{
    qint64 values = 0;
    for (const char* table : tables) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql =
            QByteArray("SELECT * FROM ") + table + " WHERE TBRID<>?1" + (linkedOnly ? " AND DYID>0" : "");
        sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &statement, nullptr);
        sqlite3_bind_int64(statement, 1, control);
        while (sqlite3_step(statement) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                values += sqlite3_value_type(sqlite3_column_value(statement, c)) != SQLITE_NULL;
        sqlite3_finalize(statement);
    }
    return values;
}

// The floor of the first stages: the bidder rows they read.
qint64 ScanBidderRows(store::Database& db, qint64 control)
{
    return ScanBidderTables(db, control, {"FBFX", "DECS", "GF", "QTXM", "FLCS"});
}

// The floor of the materials stage: every bidder resource.
qint64 ScanMaterialRows(store::Database& db, qint64 control)
{
    return ScanBidderTables(db, control, {"YSJG"});
}

// The floor of the arithmetic correction: every bidder row it reads.
qint64 ScanCorrectionRows(store::Database& db, qint64 control)
{
    return ScanBidderTables(
        db, control,
        {"FBFX", "DECS", "FLCS", "GF", "QTXM", "RGFJC", "DWGCF", "DWGC", "DXGCF", "GCXM", "GCMS", "YSJG"});
}

// The floor of the price comparison: every linked bidder bill item.
qint64 ScanLinkedBillRows(store::Database& db, qint64 control)
{
    return ScanBidderTables(db, control, {"FBFX"}, true);
}

// The floor of the similarity analysis: every linked bidder item (bill and measure items).
qint64 ScanLinkedItemRows(store::Database& db, qint64 control)
{
    return ScanBidderTables(db, control, {"FBFX", "DECS"}, true);
}

// What each screen does on opening for one bidder: its counts (or conclusion) and its first list.
void PrintOneBidder(Project& project)
{
    store::Database& db = *project.db;
    const qint64 bidder = project.bidders.first();
    const double conformity = Best([&] {
        review::CountConformityDifferences(db, project.context, bidder);
        const review::BoundSql list = review::ComparisonQuery(review::ItemTable::BillItems, project.context,
                                                              bidder, {}, review::ComparisonView::All);
        db.query(list.sql, list.params);
    });
    const double negative = Best([&] { review::BuildNegativePriceText(db, project.context.method, bidder); });
    const double fees = Best([&] {
        review::CountFeeDifferences(db, project.context, bidder);
        review::CountOtherItemDifferences(db, project.context, bidder);
        review::CountServiceFeeDifferences(db, project.context, bidder);
    });
    std::printf("one_bidder_conformity_seconds=%.3f\none_bidder_negative_seconds=%.3f\n"
                "one_bidder_fees_seconds=%.3f\n",
                conformity, negative, fees);
    const double mainItems = Best([&] {
        review::CountDroppedBillItems(db, project.context, true, bidder);
        const review::BoundSql list = review::MainBillItemsQuery(project.context, bidder, {}, std::nullopt);
        db.query(list.sql, list.params);
    });
    const double nonCompetitive =
        Best([&] { review::BuildNonCompetitiveFeeText(db, project.context, bidder); });
    std::printf("one_bidder_mainitems_seconds=%.3f\none_bidder_noncompetitive_seconds=%.3f\n", mainItems,
                nonCompetitive);
}

} // namespace

qint64 RecordRows(store::Database& db)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM PSJL")).toLongLong();
}

// The decision record's share of one pass of the stages and the correction from the start: the rows the
// pass wrote, written again in a unit of work that is rolled back, against the pass's time.
void PrintAuditOverhead(Project& project)
{
    store::Database& db = *project.db;
    stages::StageRunOptions redo;
    redo.redo = true;
    const qint64 before = RecordRows(db);
    QElapsedTimer timer;
    timer.start();
    for (const QString& stage : kStages)
        stages::RunReviewStage(db, project.context, stage);
    stages::RunReviewStage(db, project.context, QStringLiteral("correction"), redo);
    const double pass = Seconds(timer);
    const qint64 rows = RecordRows(db) - before;
    const double recording = Best([&] {
        store::UnitOfWork work(db);
        for (qint64 row = 0; row < rows; ++row)
            store::RecordDecision(db,
                                  {.action = QStringLiteral("基准测试"), .after = QStringLiteral("1 项")});
    });
    std::printf("audit_rows=%lld\naudit_seconds=%.4f\naudit_overhead=%.4f\n", rows, recording,
                pass > 0 ? recording / pass : 0);
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bench::BenchOptions options = bench::ParseBenchOptions(app.arguments());
    const qint64 items = options.items;
    const int bidders = options.bidders;
    QTemporaryDir temporary;
    const QString folder = options.keep.isEmpty() ? temporary.path() : options.keep;
    QDir().mkpath(folder);

    Project project = BuildProject(folder, GenerateFiles(folder, items), bidders);
    store::Database& db = *project.db;
    const qint64 rows =
        db.scalar(QStringLiteral("SELECT count(*) FROM FBFX WHERE TBRID<>?1"), {project.context.control})
            .toLongLong();
    std::printf("bidders=%d\nbidder_bill_items=%lld\n", bidders, rows);
    bench::MarkOneItemInSevenUnreasonable(project);

    qint64 values = 0;
    double scan = 1e300;
    double review = 1e300;
    // Alternate the two so that a busy moment of the machine does not favour either.
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer scanTimer;
        scanTimer.start();
        values = ScanBidderRows(db, project.context.control);
        scan = qMin(scan, Seconds(scanTimer));
        QElapsedTimer reviewTimer;
        reviewTimer.start();
        for (const QString& stage : kStages)
            stages::RunReviewStage(db, project.context, stage);
        review = qMin(review, Seconds(reviewTimer));
    }
    std::printf("scan_values=%lld\nscan_seconds=%.3f\nreview_seconds=%.3f\n", values, scan, review);
    // The materials stage reads only the resources: its own line against their scan.
    const double materialScan = Best([&] { ScanMaterialRows(db, project.context.control); });
    const double materials =
        Best([&] { stages::RunReviewStage(db, project.context, QStringLiteral("materials")); });
    std::printf("materials_scan_seconds=%.4f\nmaterials_seconds=%.4f\nmaterials_ratio=%.2f\n", materialScan,
                materials, materialScan > 0 ? materials / materialScan : 0);
    // The deviation totals every bidder at once: its own line against the scan of the rows it reads.
    const double deviation =
        Best([&] { stages::RunReviewStage(db, project.context, QStringLiteral("deviation")); });
    std::printf("deviation_seconds=%.4f\ndeviation_ratio=%.2f\n", deviation, scan > 0 ? deviation / scan : 0);
    // The correction of every bidder from the start, as "重新修正数据" runs it: its own line against the
    // scan of the rows it reads.
    stages::StageRunOptions redo;
    redo.redo = true;
    const double correctionScan = Best([&] { ScanCorrectionRows(db, project.context.control); });
    const double correction =
        Best([&] { stages::RunReviewStage(db, project.context, QStringLiteral("correction"), redo); });
    std::printf("correction_scan_seconds=%.4f\ncorrection_seconds=%.4f\ncorrection_ratio=%.2f\n",
                correctionScan, correction, correctionScan > 0 ? correction / correctionScan : 0);
    // The side-by-side price comparison of the bill items (every control row, every bidder, with its
    // statistics): its own line against the scan of the linked rows it reads.
    const double comparisonScan = Best([&] { ScanLinkedBillRows(db, project.context.control); });
    const double comparison = Best([&] { analysis::ComparePrices(db, project.context, {}); });
    std::printf("comparison_scan_seconds=%.4f\ncomparison_seconds=%.4f\ncomparison_ratio=%.2f\n",
                comparisonScan, comparison, comparisonScan > 0 ? comparison / comparisonScan : 0);
    // The similarity of every pair of bidders with the screens over the totals: its own line against
    // the scan of the linked items it reads.
    const double similarityScan = Best([&] { ScanLinkedItemRows(db, project.context.control); });
    const double similarity = Best([&] { analysis::AnalyseSimilarity(db, project.context); });
    std::printf("similarity_scan_seconds=%.4f\nsimilarity_seconds=%.4f\nsimilarity_ratio=%.2f\n",
                similarityScan, similarity, similarityScan > 0 ? similarity / similarityScan : 0);
    PrintOneBidder(project);
    PrintAuditOverhead(project);
    std::printf("review_ratio=%.2f\n", scan > 0 ? review / scan : 0);
    return 0;
}
