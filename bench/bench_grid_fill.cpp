// FillGrid of 50,000 rows x 15 columns against merely stepping through the same query result.
#include "core/GridLayout.h"
#include "grid/GridFill.h"
#include "grid/GridView.h"
#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"

#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace bidreview;

namespace {

// Each run reads every one of these rows, and the step count printed as rows= should match it.
constexpr int kRows = 50000;
// With seven runs, MedianMs takes the fourth-fastest time after sorting.
constexpr int kRuns = 7;

// The fifteen selected columns appear in the same order as the fields of Layout(), so each grid
// column reads its own query column.
const char* const kSql = "select QDID, XMBM, XMMC, DW, GCSL, ZHDJ, HJ, RGF, CLF, JXF, GLF, BFB, isFS, XH, jl "
                         "from FBFX order by QDID";

// Builds the table in a strict schema and fills it through one prepared statement that is bound,
// run and reset for each row.
void CreateData(store::Database& db)
{
    db.executeScript(QStringLiteral(
        "create table FBFX (QDID integer primary key, XMBM text, XMMC text, DW text, GCSL real, ZHDJ real, "
        "HJ real, RGF real, CLF real, JXF real, GLF real, BFB real, isFS integer, XH integer, jl text) "
        "strict"));
    // Wrapping all 50,000 inserts in one transaction commits them together instead of once per
    // row.
    store::Transaction transaction(db);
    store::Statement insert(
        db, QStringLiteral("insert into FBFX values (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11,?12,?13,?14,?15)"));
    for (int i = 1; i <= kRows; ++i) {
        // Quantity repeats every 977 rows and price every 313; for example, i = 978 gives quantity
        // 10.0 + 1 × 0.125 = 10.125.
        const double quantity = 10.0 + i % 977 * 0.125;
        const double price = 100.0 + i % 313 * 1.37;
        // The code is "0101" followed by i padded to eight digits, so i = 42 gives 010100000042;
        // only every fifth row gets a note in jl, and the rest get an empty QString.
        insert.bindAll({i, QStringLiteral("0101%1").arg(i, 8, 10, QLatin1Char('0')),
                        QStringLiteral("土方开挖第%1项").arg(i), QStringLiteral("m3"), quantity, price,
                        quantity * price, price * 0.2, price * 0.5, price * 0.1, price * 0.05, i % 40 * 0.5,
                        i % 7 == 0 ? 1 : 0, i, i % 5 == 0 ? QStringLiteral("备注") : QString()});
        insert.run();
        // Resetting the statement lets it run again with the next row's bindings.
        insert.reset();
    }
    transaction.commit();
}

// Only caption, field, decimals, editor and the sum flag are set; every other GridColumn field
// keeps its default.
core::GridColumn Column(const char* caption, const char* field, int decimals, int editor = 0,
                        bool sum = false)
{
    core::GridColumn c;
    c.Caption = QString::fromUtf8(caption);
    c.xmlAttrName = QString::fromLatin1(field);
    c.Decimal = decimals;
    c.EditorType = editor;
    c.IsSum = sum;
    return c;
}

core::GridLayout Layout()
{
    // HJ and GLF are the only columns with the sum flag set; isFS uses a check editor and jl a
    // button editor.
    return {QStringLiteral("asgFBFX"),
            {Column("序号", "QDID", -1), Column("项目编码", "XMBM", -1), Column("项目名称", "XMMC", -1),
             Column("单位", "DW", -1), Column("工程量", "GCSL", 3), Column("综合单价", "ZHDJ", 2),
             Column("合价", "HJ", 2, 0, true), Column("人工费", "RGF", 2), Column("材料费", "CLF", 2),
             Column("机械费", "JXF", 2), Column("管理费", "GLF", 2, 0, true), Column("下降比例", "BFB", 2),
             Column("负价", "isFS", 0, core::ColumnEditor::Check), Column("行号", "XH", 0),
             Column("备注", "jl", -1, core::ColumnEditor::Button)}};
}

// CPU time of this thread: the machine may be busy with other work, which wall-clock time would
// charge to whichever side happened to run at the time.
double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Each run is timed in thread CPU milliseconds; sorting the times and taking the middle one keeps
// a single slow run out of the result.
template <typename Work> double MedianMs(Work work)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        const double start = ThreadCpuMs();
        work();
        times.push_back(ThreadCpuMs() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    // Falls back to the offscreen platform when none is set, so the grid can be built without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    store::Database db(dir.filePath(QStringLiteral("bench.db")), store::Database::Mode::Create);
    CreateData(db);
    const QString sql = QString::fromLatin1(kSql);

    // All fills use the same options: the grid is cleared first, and the number column is 0.
    const ui::FillOptions numbered{.clearFirst = true,
                                   .extraField1 = {},
                                   .extraField2 = {},
                                   .extraField3 = {},
                                   .onlyWhenRows = false,
                                   .numberColumn = 0};
    ui::GridView grid(QStringLiteral("asgFBFX"));
    grid.applyLayout(Layout());
    grid.resize(1200, 600);

    int stepped = 0;
    // This baseline only steps the statement, and it counts the rows it passes.
    const double stepMs = MedianMs([&] {
        store::Statement statement(db, sql);
        stepped = 0;
        while (statement.next())
            ++stepped;
    });
    // This run also reads every column of every row, so fill_ms can be set against a full read as
    // well as a bare step.
    const double readMs = MedianMs([&] {
        store::Statement statement(db, sql);
        while (statement.next()) {
            for (int c = 0; c < statement.columnCount(); ++c)
                (void)statement.value(c);
        }
    });
    // A grid's first fill also pays for fresh memory; refills (the usual case: the user moves to
    // another node) reuse the grid's storage.
    const double firstStart = ThreadCpuMs();
    // The first fill is timed once, outside MedianMs, because later fills reuse the grid's
    // storage.
    ui::FillGrid(grid, db, sql, {}, numbered);
    const double firstMs = ThreadCpuMs() - firstStart;
    const double fillMs = MedianMs([&] { ui::FillGrid(grid, db, sql, {}, numbered); });

    std::printf("rows=%d columns=%d (grid rows after fill: %d)\n", stepped, int(Layout().columns.size()),
                grid.gridModel()->rowCount());
    std::printf("step_ms=%.1f (stepping the statement only)\n", stepMs);
    std::printf("step_read_ms=%.1f (stepping and reading every value)\n", readMs);
    std::printf("first_fill_ms=%.1f (first fill of a new grid)\n", firstMs);
    std::printf("fill_ms=%.1f (FillGrid from the same query; CPU time, median of %d runs)\n", fillMs, kRuns);
    // The ratio divides fill time by step-only time, so a value of 2.00 means filling costs twice
    // as much as stepping.
    std::printf("ratio=%.2f\n", fillMs / stepMs);
    return 0;
}
