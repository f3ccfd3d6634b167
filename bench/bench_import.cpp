// Bid file import benchmark. Each measurement is printed as a ratio to a floor measured in the same
// run on the same machine, so the numbers compare across machines: the floor is the least any program
// must spend on the same work (parse the file, insert as many rows with one prepared statement in one
// transaction). Matching is measured against the import of the same bidder, memory against the file size.
// Further measurements add a function to kMeasurements.
//
// Usage: bench_import [--items N] [--keep DIR]
#include "bidfile/BidDocument.h"
#include "bidfile/BidFileImport.h"
#include "core/ScriptedPrompter.h"
#include "matching/ItemMatching.h"
#include "matching/StructureMatching.h"
#include "registration/BidderRegistration.h"
#include "samples/BidFileBuilder.h"
#include "samples/BidFileWriter.h"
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
#if defined(__linux__)
#include <malloc.h>
#endif
#include <pugixml.hpp>
#include <sqlite3.h>
#include <vector>

using namespace bidreview;

namespace {

struct Setup
{
    QString folder;
    QString bidFile;
    QString bidderFile;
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
        return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
               (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    double m_cpu = 0;
    QElapsedTimer m_timer;
};

// Disk and machine noise only ever add time: the best of a few runs is the honest figure.
constexpr int kRuns = 5;

// What was measured over what it is compared with (seconds over seconds, bytes over bytes).
struct Ratio
{
    const char* name;
    double measured = 0;
    double base = 0;
    double value() const { return base > 0 ? measured / base : 0; }
};

// A control price of about `items` bill items: 2 single projects x 5 unit projects x 20 divisions,
// each item with its consumption breakdown, each unit project with 200 priced resources; and a
// bidder's copy of it that changes some quantities, leaves some items out and adds a few.
Setup Generate(const QString& folder, qint64 items)
{
    samples::ControlPriceShape shape;
    shape.singleProjects = 2;
    shape.unitProjectsPerSingle = 5;
    shape.divisionsPerUnit = 20;
    shape.itemsPerDivision = int(qMax<qint64>(1, items / 200));
    shape.quotasPerItem = 1;
    shape.resourcesPerQuota = 3;
    shape.resourcesPerUnit = 200;
    const samples::BidDescription bid = samples::BidFileBuilder::controlPrice(shape);
    Setup setup;
    setup.folder = folder;
    setup.bidFile = QDir(folder).filePath(QStringLiteral("control.xml"));
    setup.items = bid.billItemCount();
    samples::BidFileWriter::save(bid, setup.bidFile);
    setup.fileBytes = QFileInfo(setup.bidFile).size();

    samples::BidderDeviation deviation;
    deviation.changedQuantityEvery = 7;
    deviation.droppedItemEvery = 50;
    deviation.addedItemsPerDivision = 1;
    setup.bidderFile = QDir(folder).filePath(QStringLiteral("bidder.xml"));
    samples::BidFileWriter::save(samples::BidFileBuilder::bidderCopy(bid, deviation), setup.bidderFile);
    return setup;
}

std::unique_ptr<store::Database> FreshProject(const QString& folder, const QString& name)
{
    const QString path = QDir(folder).filePath(name);
    QFile::remove(path);
    auto db = std::make_unique<store::Database>(path, store::Database::Mode::Create);
    store::CreateProjectSchema(*db);
    return db;
}

qint64 RowsOfBidTables(store::Database& db)
{
    qint64 rows = 0;
    for (const char* table : {"GCXM", "DXGCF", "SBF", "DWGC", "DWGCF", "FB", "FBFX", "DECS", "FLCS", "QTXM",
                              "LXXM", "GF", "YSJG", "RGFJC"})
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
void RunFloor(const Setup& setup, qint64 rows, Timing& timing)
{
    auto db = FreshProject(setup.folder, QStringLiteral("floor.mdb"));
    const Stopwatch watch;
    pugi::xml_document document;
    if (!document.load_file(setup.bidFile.toLocal8Bit().constData()))
        qFatal("floor: cannot parse the file");
    std::vector<pugi::xml_node> items;
    for (const pugi::xpath_node& node : document.select_nodes("//QDXM"))
        items.push_back(node.node());
    static const char* const columns[] = {"xmbm", "xmbm", "xmmc", "jldw", "gcsl", "zhdj",
                                          "hj",   "xmtz", "xmtz", "gcnr", "jsgz", "rgf",
                                          "clf",  "jxf",  "qgf",  "lr",   "zjfs"};
    store::Transaction transaction(*db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(
        db->handle(),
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

// The control price's owner row and its empty project row, as registration leaves them.
struct ControlRows
{
    qint64 owner = 0;
    qint64 project = 0;
};

ControlRows AddControlPrice(store::Database& db)
{
    ControlRows rows;
    db.execute(QStringLiteral("INSERT INTO TBR (TBR, IsYSZJ) VALUES ('预算造价', 1)"));
    rows.owner = db.lastInsertId();
    db.execute(QStringLiteral("INSERT INTO GCMS (TBRID, DYID, XMMC) VALUES (?1, 0, '主楼')"), {rows.owner});
    rows.project = db.lastInsertId();
    return rows;
}

void ImportOrFail(store::Database& db, const QString& file, qint64 owner, qint64 project)
{
    core::ScriptedPrompter prompter;
    QString failure;
    if (bidfile::ImportBidFile(db, file, owner, project, {}, prompter, &failure) != project)
        qFatal("import of %s failed: %s", qPrintable(file), qPrintable(failure));
}

// One import of the file into a fresh project database; returns the rows it wrote.
qint64 RunImport(const Setup& setup, Timing& timing)
{
    auto db = FreshProject(setup.folder, QStringLiteral("import.mdb"));
    const ControlRows control = AddControlPrice(*db);
    const Stopwatch watch;
    ImportOrFail(*db, setup.bidFile, control.owner, control.project);
    timing.keepBest(watch);
    return RowsOfBidTables(*db);
}

Ratio MeasureImport(const Setup& setup)
{
    Timing import;
    Timing floor;
    qint64 rows = 0;
    // Alternate the two so that a busy moment of the machine does not favour either.
    for (int run = 0; run < kRuns; ++run) {
        rows = RunImport(setup, import);
        RunFloor(setup, rows, floor);
    }
    std::printf("import_rows=%lld\nimport_seconds=%.3f\nimport_cpu_seconds=%.3f\n", rows, import.wall,
                import.cpu);
    std::printf("import_floor_seconds=%.3f\nimport_floor_cpu_seconds=%.3f\n", floor.wall, floor.cpu);
    std::printf("import_cpu_ratio=%.2f\n", floor.cpu > 0 ? import.cpu / floor.cpu : 0);
    Ratio ratio{"import_ratio"};
    ratio.measured = import.wall;
    ratio.base = floor.wall;
    return ratio;
}

struct MatchTimings
{
    Timing bidderImport;
    Timing structure;
    Timing items;
};

// The control price, then a bidder registered against it and imported into the same database, then
// the bidder's structure and item matching; returns how many bidder bill items found their control item.
qint64 RunMatch(const Setup& setup, MatchTimings& timings)
{
    auto db = FreshProject(setup.folder, QStringLiteral("match.mdb"));
    const ControlRows control = AddControlPrice(*db);
    ImportOrFail(*db, setup.bidFile, control.owner, control.project);
    const qint64 bidder = registration::RegisterBidder(*db, QStringLiteral("投标单位"));
    const qint64 project = db->scalar(QStringLiteral("SELECT XMID FROM GCMS WHERE TBRID=?1 AND DYID=?2"),
                                      {bidder, control.project})
                               .toLongLong();
    const Stopwatch importWatch;
    ImportOrFail(*db, setup.bidderFile, bidder, project);
    timings.bidderImport.keepBest(importWatch);
    const Stopwatch structureWatch;
    matching::MatchStructureByName(*db, control.owner, bidder, project);
    timings.structure.keepBest(structureWatch);
    const Stopwatch itemsWatch;
    matching::MatchItems(*db, control.owner, bidder);
    timings.items.keepBest(itemsWatch);
    return db->scalar(QStringLiteral("SELECT count(*) FROM FBFX WHERE TBRID=?1 AND DYID>0"), {bidder})
        .toLongLong();
}

// Matching a bidder should cost no more than importing it.
Ratio MeasureMatch(const Setup& setup)
{
    MatchTimings timings;
    qint64 linked = 0;
    for (int run = 0; run < kRuns; ++run)
        linked = RunMatch(setup, timings);
    std::printf("match_linked_items=%lld\nbidder_import_seconds=%.3f\nbidder_import_cpu_seconds=%.3f\n",
                linked, timings.bidderImport.wall, timings.bidderImport.cpu);
    std::printf("match_structure_seconds=%.3f\nmatch_items_seconds=%.3f\nmatch_items_cpu_seconds=%.3f\n",
                timings.structure.wall, timings.items.wall, timings.items.cpu);
    Ratio ratio{"match_ratio"};
    ratio.measured = timings.items.wall;
    ratio.base = timings.bidderImport.wall;
    return ratio;
}

// Resident memory of this process in bytes: the current figure, or with `peak` the high-water mark.
// ResetPeak() lowers the mark to the current figure so that it tells the peak of what follows.
// Both are 0 / false where the system does not tell.
#if defined(__linux__)
qint64 ResidentBytes(bool peak)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const QByteArray field = peak ? "VmHWM:" : "VmRSS:";
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine())
        if (line.startsWith(field)) // "VmHWM:	  123456 kB"
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

bool ResetPeak()
{
    // Heap left over from generating the files would otherwise be reused by the import unseen.
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}
#else
qint64 ResidentBytes(bool)
{
    return 0;
}

bool ResetPeak()
{
    return false;
}
#endif

// Peak resident growth of one control-price import over the size of its file.
Ratio MeasureMemory(const Setup& setup)
{
    auto db = FreshProject(setup.folder, QStringLiteral("memory.mdb"));
    const ControlRows control = AddControlPrice(*db);
    Ratio ratio{"memory_ratio"};
    ratio.base = double(setup.fileBytes);
    if (!ResetPeak()) {
        std::printf("memory_peak_mb=unknown\n");
        return ratio;
    }
    const qint64 before = ResidentBytes(false);
    ImportOrFail(*db, setup.bidFile, control.owner, control.project);
    const qint64 peak = ResidentBytes(true);
    std::printf("memory_before_mb=%.1f\nmemory_peak_mb=%.1f\nmemory_after_mb=%.1f\n", before / 1048576.0,
                peak / 1048576.0, ResidentBytes(false) / 1048576.0);
    ratio.measured = double(peak - before);
    return ratio;
}

void ImportDocumentOrFail(store::Database& db, const bidfile::BidDocument& document, qint64 owner,
                          qint64 project)
{
    core::ScriptedPrompter prompter;
    if (bidfile::ImportBidDocument(db, document, owner, project, {}, prompter) != project)
        qFatal("import of the audit document failed");
}

// What the decision record adds to an import: the file read as imports read it (hashed beside the
// parse, its fingerprint and its row of the record written) against the same import of the document
// read without them. Printed as the added share, (recorded - bare) / bare.
Ratio MeasureAudit(const Setup& setup)
{
    auto db = FreshProject(setup.folder, QStringLiteral("audit.mdb"));
    const ControlRows control = AddControlPrice(*db);
    Timing recorded;
    Timing bare;
    for (int run = 0; run < kRuns; ++run) {
        const Stopwatch recordedWatch;
        {
            core::ScriptedPrompter prompter;
            bidfile::BidDocument document;
            if (!bidfile::ReadBidFile(document, setup.bidFile, prompter))
                qFatal("audit: cannot read the file");
            ImportDocumentOrFail(*db, document, control.owner, control.project);
        }
        recorded.keepBest(recordedWatch);
        const Stopwatch bareWatch;
        {
            bidfile::BidDocument document;
            document.load(setup.bidFile);
            ImportDocumentOrFail(*db, document, control.owner, control.project);
        }
        bare.keepBest(bareWatch);
    }
    std::printf("audit_import_seconds=%.3f\naudit_bare_import_seconds=%.3f\n", recorded.wall, bare.wall);
    Ratio ratio{"audit_overhead"};
    ratio.measured = recorded.wall - bare.wall;
    ratio.base = bare.wall;
    return ratio;
}

const std::vector<std::function<Ratio(const Setup&)>> kMeasurements{MeasureImport, MeasureMatch,
                                                                    MeasureMemory, MeasureAudit};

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

    const Setup setup = Generate(folder, items);
    std::printf("items=%lld\nfile_mb=%.1f\n", setup.items, setup.fileBytes / 1048576.0);
    std::vector<Ratio> ratios;
    for (const auto& measure : kMeasurements)
        ratios.push_back(measure(setup));
    for (size_t i = 0; i < ratios.size(); ++i)
        std::printf("%s%s=%.2f", i == 0 ? "" : " ", ratios[i].name, ratios[i].value());
    std::printf("\n");
    return 0;
}
