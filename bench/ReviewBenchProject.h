#pragma once

// The large project the review and report benchmarks run on: a control price of about `items` bill
// items and `bidders` bidders registered, imported and matched against it.
#include "bidfile/BidFileImport.h"
#include "core/ScriptedPrompter.h"
#include "matching/ItemMatching.h"
#include "matching/StructureMatching.h"
#include "registration/BidderRegistration.h"
#include "review/common/ReviewContext.h"
#include "samples/BidFileBuilder.h"
#include "samples/BidFileWriter.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <memory>

namespace bidreview::bench {

// The size of the generated project: --items (bill items per bid), --bidders, --keep DIR (the folder
// the files and databases stay in; a temporary one otherwise).
struct BenchOptions
{
    qint64 items = 20000;
    int bidders = 30;
    QString keep;
};

inline BenchOptions ParseBenchOptions(const QStringList& args)
{
    BenchOptions options;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QStringLiteral("--items"))
            options.items = args.at(i + 1).toLongLong();
        else if (args.at(i) == QStringLiteral("--bidders"))
            options.bidders = args.at(i + 1).toInt();
        else if (args.at(i) == QStringLiteral("--keep"))
            options.keep = args.at(i + 1);
    }
    return options;
}

struct Project
{
    std::unique_ptr<store::Database> db;
    review::ReviewContext context;
    QList<qint64> bidders;
};

// A control price of about `items` bill items (2 single projects x 5 unit projects x 20 divisions)
// and a few bidders' copies that change quantities, leave items out, add some and price some below 0.
inline QStringList GenerateFiles(const QString& folder, qint64 items)
{
    samples::ControlPriceShape shape;
    shape.singleProjects = 2;
    shape.unitProjectsPerSingle = 5;
    shape.divisionsPerUnit = 20;
    shape.itemsPerDivision = int(qMax<qint64>(1, items / 200));
    shape.quotasPerItem = 0;
    const samples::BidDescription control = samples::BidFileBuilder::controlPrice(shape);
    QStringList files{QDir(folder).filePath(QStringLiteral("control.xml"))};
    samples::BidFileWriter::save(control, files.first());
    for (int copy = 1; copy <= 3; ++copy) {
        samples::BidderDeviation deviation;
        deviation.seed = quint32(copy);
        deviation.changedQuantityEvery = 5 + copy;
        deviation.droppedItemEvery = 40 + copy;
        deviation.negativePriceEvery = 90 + copy;
        deviation.addedItemsPerDivision = copy;
        files << QDir(folder).filePath(QStringLiteral("bidder%1.xml").arg(copy));
        samples::BidFileWriter::save(samples::BidFileBuilder::bidderCopy(control, deviation), files.last());
    }
    return files;
}

inline void ImportOrFail(store::Database& db, const QString& file, qint64 owner, qint64 project)
{
    core::ScriptedPrompter prompter;
    QString failure;
    if (bidfile::ImportBidFile(db, file, owner, project, {}, prompter, &failure) != project)
        qFatal("import of %s failed: %s", qPrintable(file), qPrintable(failure));
}

inline Project BuildProject(const QString& folder, const QStringList& files, int bidders)
{
    Project project;
    const QString path = QDir(folder).filePath(QStringLiteral("review.mdb"));
    QFile::remove(path);
    project.db = std::make_unique<store::Database>(path, store::Database::Mode::Create);
    store::Database& db = *project.db;
    store::CreateProjectSchema(db);
    db.execute(QStringLiteral("INSERT INTO TBR (TBR, IsYSZJ, FBLX) VALUES ('预算造价', 1, 0)"));
    project.context.control = db.lastInsertId();
    db.execute(QStringLiteral("INSERT INTO GCMS (TBRID, DYID, XMMC) VALUES (?1, 0, '主楼')"),
               {project.context.control});
    const qint64 controlProject = db.lastInsertId();
    ImportOrFail(db, files.first(), project.context.control, controlProject);
    // One resource in five is a main material.
    db.execute(QStringLiteral("UPDATE YSJG SET iszyxm=1 WHERE TBRID=?1 AND CLID % 5 = 0"),
               {project.context.control});
    // One item in ten is a main item, as a committee marks the costly ones.
    for (const char* table : {"FBFX", "DECS"})
        db.execute(QStringLiteral("UPDATE ") + QString::fromLatin1(table) +
                       QStringLiteral(" SET iszyxm=1 WHERE TBRID=?1 AND rowid % 10 = 0"),
                   {project.context.control});
    for (int i = 0; i < bidders; ++i) {
        const qint64 bidder = registration::RegisterBidder(db, QStringLiteral("投标单位%1").arg(i + 1));
        db.execute(QStringLiteral("UPDATE TBR SET FBLX=0 WHERE TBRID=?1"), {bidder});
        const qint64 bid =
            db.scalar(QStringLiteral("SELECT XMID FROM GCMS WHERE TBRID=?1"), {bidder}).toLongLong();
        ImportOrFail(db, files.at(1 + i % (files.size() - 1)), bidder, bid);
        matching::MatchStructureByName(db, project.context.control, bidder, bid);
        matching::MatchItems(db, project.context.control, bidder);
        project.bidders.append(bidder);
        std::fprintf(stderr, "\rbidders imported: %d/%d", i + 1, bidders);
    }
    std::fprintf(stderr, "\n");
    return project;
}

// One bidder item in seven marked unreasonable, as the committee leaves them for the deviation stage.
inline void MarkOneItemInSevenUnreasonable(Project& project)
{
    for (const char* table : {"FBFX", "DECS"})
        project.db->execute(
            QStringLiteral("UPDATE ") + QString::fromLatin1(table) +
                QStringLiteral(" SET isBHLBJ=1, PCJE=HJ*0.1 WHERE TBRID<>?1 AND rowid % 7 = 0"),
            {project.context.control});
}

// Disk and machine noise only ever add time: the best of a few runs is the honest figure.
inline constexpr int kRuns = 3;

inline double Seconds(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e9;
}

inline double Best(const std::function<void()>& work)
{
    double best = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = qMin(best, Seconds(timer));
    }
    return best;
}

} // namespace bidreview::bench
