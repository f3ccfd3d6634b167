// Bid file import benchmark. Each measurement is printed as a ratio to a floor measured in the same
// run on the same machine, so the numbers compare across machines: the floor is the least any program
// must spend on the same work (parse the file, insert as many rows with one prepared statement in one
// transaction). Further measurements (matching, memory) add a function to kMeasurements.
//
// Usage: bench_import [--items N] [--keep DIR]
#include "bidfile/BidFileBuilder.h"
#include "bidfile/BidFileImport.h"
#include "bidfile/BidFileWriter.h"
#include "core/ScriptedPrompter.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <pugixml.hpp>
#include <sqlite3.h>
#include <vector>

using namespace bidreview;

namespace {

struct Setup
{
    QString folder;
    QString bidFile;
    qint64 items = 0;
    qint64 fileBytes = 0;
};

// Wall and processor time of one run; the ratio uses the wall time, the processor time tells how much
// of it went to waiting for the disk.
class Stopwatch final
{
public:
    Stopwatch() : m_cpu(cpuSeconds()) { m_timer.start(); }
    double wall() const { return m_timer.nsecsElapsed() / 1e9; }
    double cpu() const { return cpuSeconds() - m_cpu; }

private:
    static double cpuSeconds()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    double m_cpu = 0;
    QElapsedTimer m_timer;
};

// Disk and machine noise only ever add time: the best of a few runs is the honest figure.
constexpr int kRuns = 5;

struct Ratio
{
    const char* name;
    double seconds = 0;
    double floorSeconds = 0;
    double value() const { return floorSeconds > 0 ? seconds / floorSeconds : 0; }
};

// A control price of about `items` bill items: 2 single projects x 5 unit projects x 20 divisions,
// each item with its consumption breakdown, each unit project with 200 priced resources.
Setup generate(const QString& folder, qint64 items)
{
    bidfile::ControlPriceShape shape;
    shape.singleProjects = 2;
    shape.unitProjectsPerSingle = 5;
    shape.divisionsPerUnit = 20;
    shape.itemsPerDivision = int(qMax<qint64>(1, items / 200));
    shape.quotasPerItem = 1;
    shape.resourcesPerQuota = 3;
    shape.resourcesPerUnit = 200;
    const bidfile::BidDescription bid = bidfile::BidFileBuilder::controlPrice(shape);
    Setup setup;
    setup.folder = folder;
    setup.bidFile = QDir(folder).filePath(QStringLiteral("control.xml"));
    setup.items = bid.billItemCount();
    bidfile::BidFileWriter::save(bid, setup.bidFile);
    setup.fileBytes = QFileInfo(setup.bidFile).size();
    return setup;
}

std::unique_ptr<store::Database> freshProject(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    QFile::remove(path);
    auto db = std::make_unique<store::Database>(path, store::Database::Mode::Create);
    store::createProjectSchema(*db);
    return db;
}

qint64 rowsOfBidTables(store::Database& db)
{
    qint64 rows = 0;
    for (const char* table : {"GCXM", "DXGCF", "SBF", "DWGC", "DWGCF", "FB", "FBFX", "DECS", "FLCS", "QTXM", "LXXM",
                              "GF", "YSJG", "RGFJC"})
        rows += db.scalar(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table)).toLongLong();
    return rows;
}

struct Timing
{
    double wall = 1e300;
    double cpu = 0;
    void keepBest(const Stopwatch& watch)
    {
        if (watch.wall() < wall)
            wall = watch.wall(), cpu = watch.cpu();
    }
};

// The least the import could cost: parse the file, then insert as many rows as the import wrote into
// the widest table, binding attribute texts of the parsed items, with one statement in one transaction.
void runFloor(const Setup& setup, qint64 rows, Timing& timing)
{
    auto db = freshProject(setup.folder, QStringLiteral("floor.mdb"));
    const Stopwatch watch;
    pugi::xml_document document;
    if (!document.load_file(setup.bidFile.toLocal8Bit().constData()))
        qFatal("floor: cannot parse the file");
    std::vector<pugi::xml_node> items;
    for (const pugi::xpath_node& node : document.select_nodes("//QDXM"))
        items.push_back(node.node());
    static const char* const columns[] = {"xmbm", "xmbm", "xmmc", "jldw", "gcsl", "zhdj", "hj", "xmtz", "xmtz",
                                          "gcnr", "jsgz", "rgf", "clf", "jxf", "qgf", "lr", "zjfs"};
    store::Transaction transaction(*db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db->handle(),
                       "INSERT INTO FBFX (FBID,DWGCID,DXGCID,TBRID,XMBM,XMBM1,XMMC,JLDW,GCSL,ZHDJ,HJ,XMTZ,XMTZ1,GCNR,"
                       "JSGZ,RGF,CLF,JXF,QGF,LR,ZJFS) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                       -1, &statement, nullptr);
    for (qint64 row = 0; row < rows; ++row) {
        const pugi::xml_node item = items[size_t(row) % items.size()];
        for (int key = 1; key <= 4; ++key)
            sqlite3_bind_int64(statement, key, row / 500 + 1);
        int index = 5;
        for (const char* column : columns)
            sqlite3_bind_text(statement, index++, item.attribute(column).value(), -1, SQLITE_STATIC);
        if (sqlite3_step(statement) != SQLITE_DONE)
            qFatal("floor: insert failed: %s", sqlite3_errmsg(db->handle()));
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    transaction.commit();
    timing.keepBest(watch);
}

// One import of the file into a fresh project database; returns the rows it wrote.
qint64 runImport(const Setup& setup, Timing& timing)
{
    auto db = freshProject(setup.folder, QStringLiteral("import.mdb"));
    db->execute(QStringLiteral("INSERT INTO TBR (TBR, IsYSZJ) VALUES ('预算造价', 1)"));
    const qint64 owner = db->lastInsertId();
    db->execute(QStringLiteral("INSERT INTO GCMS (TBRID, DYID, XMMC) VALUES (?1, 0, '主楼')"), {owner});
    const qint64 project = db->lastInsertId();
    core::ScriptedPrompter prompter;
    QString failure;
    const Stopwatch watch;
    if (bidfile::ImportBidFile(*db, setup.bidFile, owner, project, {}, prompter, &failure) != project)
        qFatal("import failed: %s", qPrintable(failure));
    timing.keepBest(watch);
    return rowsOfBidTables(*db);
}

Ratio measureImport(const Setup& setup)
{
    Timing import;
    Timing floor;
    qint64 rows = 0;
    // Alternate the two so that a busy moment of the machine does not favour either.
    for (int run = 0; run < kRuns; ++run) {
        rows = runImport(setup, import);
        runFloor(setup, rows, floor);
    }
    std::printf("import_rows=%lld\nimport_seconds=%.3f\nimport_cpu_seconds=%.3f\n", rows, import.wall, import.cpu);
    std::printf("import_floor_seconds=%.3f\nimport_floor_cpu_seconds=%.3f\n", floor.wall, floor.cpu);
    std::printf("import_cpu_ratio=%.2f\n", floor.cpu > 0 ? import.cpu / floor.cpu : 0);
    Ratio ratio{"import_ratio"};
    ratio.seconds = import.wall;
    ratio.floorSeconds = floor.wall;
    return ratio;
}

const std::vector<std::function<Ratio(const Setup&)>> kMeasurements{measureImport};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qint64 items = 100000;
    QString keep;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QStringLiteral("--items"))
            items = args.at(i + 1).toLongLong();
        else if (args.at(i) == QStringLiteral("--keep"))
            keep = args.at(i + 1);
    }
    QTemporaryDir temporary;
    const QString folder = keep.isEmpty() ? temporary.path() : keep;
    QDir().mkpath(folder);

    const Setup setup = generate(folder, items);
    std::printf("items=%lld\nfile_mb=%.1f\n", setup.items, setup.fileBytes / 1048576.0);
    std::vector<Ratio> ratios;
    for (const auto& measure : kMeasurements)
        ratios.push_back(measure(setup));
    for (const Ratio& ratio : ratios)
        std::printf("%s=%.2f\n", ratio.name, ratio.value());
    return 0;
}
