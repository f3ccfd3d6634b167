#include "CliProcessSupport.h"
#include "CliTestSupport.h"
#include "samples/BidFileBuilder.h"
#include "samples/BidFileWriter.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/Transaction.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using clitest::CliProcess;
using clitest::CliResult;

using namespace bidreview;
using namespace Qt::StringLiterals;

namespace {

// Large enough that importing it holds the project's write lock for a good while (a second or more on
// a fast machine), against the few milliseconds another command needs to start and try; small enough
// to write in a moment.
samples::BidDescription LargeControlPrice()
{
    samples::ControlPriceShape shape;
    shape.projectName = u"综合楼"_s;
    shape.singleProjects = 1;
    shape.unitProjectsPerSingle = 4;
    shape.divisionsPerUnit = 10;
    shape.itemsPerDivision = 1000;
    shape.quotasPerItem = 0;
    shape.resourcesPerUnit = 10;
    return samples::BidFileBuilder::controlPrice(shape);
}

// One project with a large control price, and a bidder's copy of it ready to import.
class ConcurrencyCli : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const CliResult created = run({u"project"_s, u"new"_s, u"并发工程"_s});
        ASSERT_EQ(created.code, 0) << created.err.toStdString();
        m_gcid = created.out.trimmed();
        const samples::BidDescription control = LargeControlPrice();
        const CliResult added =
            run({u"control"_s, u"add"_s, m_gcid, u"综合楼"_s, write(control, u"控制价.xml"_s)});
        ASSERT_EQ(added.code, 0) << added.err.toStdString();
        samples::BidderDeviation deviation;
        deviation.bidderName = u"甲公司"_s;
        m_bidderFile = write(samples::BidFileBuilder::bidderCopy(control, deviation), u"甲公司.xml"_s);
        m_database = QDir(m_home.path()).filePath(u"评标工程/并发工程.mdb"_s);
        ASSERT_TRUE(QFileInfo(m_database).isFile());
    }

    CliResult run(const QStringList& args) { return clitest::RunCliIn(m_home.path(), args); }

    QString write(const samples::BidDescription& bid, const QString& name)
    {
        samples::WriteOptions options;
        options.consumption = false;
        const QString path = m_files.filePath(name);
        samples::BidFileWriter::save(bid, path, options);
        return path;
    }

    // The import of 甲公司 in a process of its own, returned once it has held the project's write lock
    // for a few milliseconds (a moment's lock before its unit of work would not do).
    std::unique_ptr<CliProcess> startImport()
    {
        auto import = std::make_unique<CliProcess>(
            m_home.path(), QStringList{u"bidder"_s, u"add"_s, m_gcid, u"甲公司"_s, m_bidderFile});
        const QDeadlineTimer deadline(30000);
        QElapsedTimer held;
        while (import->running() && !deadline.hasExpired()) {
            if (!writeLockHeld())
                held.invalidate();
            else if (!held.isValid())
                held.start();
            else if (held.elapsed() >= 10)
                return import;
            QThread::msleep(1);
        }
        ADD_FAILURE() << "the import never held the write lock: " << import->finish().err.toStdString();
        return nullptr;
    }

    // Bill items of 甲公司 committed so far: none until its import ends.
    qint64 importedItems()
    {
        if (!QFileInfo(m_database).isFile())
            return -1;
        store::Database db(m_database, store::Database::Mode::ReadOnly);
        return db
            .scalar(u"SELECT count(*) FROM FBFX WHERE TBRID IN (SELECT TBRID FROM TBR WHERE TBR='甲公司')"_s)
            .toLongLong();
    }

    // Asked without waiting. A connection that cannot even open at this instant (the import is moving
    // its log) tells nothing, and counts as not held.
    bool writeLockHeld()
    {
        std::optional<store::Database> db;
        try {
            db.emplace(m_database, store::Database::Mode::ReadWrite, std::chrono::milliseconds(0));
        } catch (const store::DatabaseError& e) {
            if (!e.isBusy())
                throw;
            return false;
        }
        try {
            store::Transaction probe(*db);
            return false;
        } catch (const store::DatabaseError& e) {
            if (!e.isBusy())
                throw;
            return true;
        }
    }

    QTemporaryDir m_home;
    QTemporaryDir m_files;
    QString m_gcid;
    QString m_bidderFile;
    QString m_database;
};

} // namespace

// Deleting unlinked the database under a running import, which then reported success for work that
// was gone. The deletion has to take the project's write lock, and gives up after a short wait while the
// import holds it.
TEST_F(ConcurrencyCli, DeletingAProjectWhileAnotherProcessImportsIsRefused)
{
    const std::unique_ptr<CliProcess> import = startImport();
    ASSERT_TRUE(import);

    CliProcess deletion(m_home.path(), {u"project"_s, u"delete"_s, m_gcid});
    const CliResult deleted = deletion.finish();
    EXPECT_EQ(deleted.code, 1) << deleted.err.toStdString() << (import->running() ? "" : " (import ended)");
    EXPECT_TRUE(deleted.err.contains(u"工程正在被使用"_s)) << deleted.err.toStdString();

    const CliResult imported = import->finish();
    ASSERT_EQ(imported.code, 0) << imported.err.toStdString();
    EXPECT_TRUE(QFileInfo(m_database).isFile());
    EXPECT_GT(importedItems(), 0);
    EXPECT_TRUE(run({u"project"_s, u"list"_s}).out.contains(u"并发工程"_s));
}

// Opening a project wrote its parameter defaults, so a command that only reads waited for the import's
// write lock. Readers go on while the import holds it.
TEST_F(ConcurrencyCli, ReadersDoNotWaitForAnImport)
{
    const std::unique_ptr<CliProcess> import = startImport();
    ASSERT_TRUE(import);

    CliProcess bidders(m_home.path(), {u"bidders"_s, m_gcid, u"--json"_s});
    const CliResult listed = bidders.finish(30000);
    CliProcess query(m_home.path(), {u"query"_s, m_gcid, u"SELECT count(*) AS n FROM TBR"_s});
    const CliResult counted = query.finish(30000);
    // Still nothing of the import committed: neither reader waited for its end.
    EXPECT_EQ(importedItems(), 0);

    ASSERT_EQ(listed.code, 0) << listed.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(listed.out.toUtf8()).array();
    ASSERT_FALSE(rows.isEmpty()) << listed.out.toStdString();
    EXPECT_EQ(rows.at(0).toObject().value(u"IsYSZJ"_s).toInt(), 1);
    ASSERT_EQ(counted.code, 0) << counted.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(counted.out.toUtf8()).array().at(0).toObject().value(u"n"_s).toInt(),
              rows.size());
    EXPECT_EQ(import->finish().code, 0);
    EXPECT_GT(importedItems(), 0);
}

// A writer waits up to the busy timeout for another's write lock, then fails in the user's words with
// nothing of its work written.
TEST_F(ConcurrencyCli, AWriterWaitsForTheLockThenFailsWithNothingWritten)
{
    store::Database holder(m_database);
    std::optional<store::Transaction> lock(std::in_place, holder);

    CliProcess writer(m_home.path(), {u"bidder"_s, u"add"_s, m_gcid, u"乙公司"_s, m_bidderFile});
    const CliResult added = writer.finish(30000);
    lock.reset();

    EXPECT_EQ(added.code, 1);
    EXPECT_TRUE(added.err.contains(store::kDatabaseBusyMessage)) << added.err.toStdString();
    EXPECT_GE(writer.elapsedMs(), store::Database::kBusyTimeout.count() * 9 / 10);
    store::Database db(m_database, store::Database::Mode::ReadOnly);
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM TBR WHERE TBR='乙公司'"_s).toLongLong(), 0);
}
