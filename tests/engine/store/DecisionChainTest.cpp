/*
 * Tests the decision record's hash chain and the triggers that guard it. The fixture creates a
 * project database in a temporary folder and records five decisions under one user. The tampering
 * cases drop the triggers, change the rows in some way, and expect VerifyDecisionChain to report
 * the first broken row, optionally checked against the final hash read before the change. Separate
 * tests cover an intact chain, the triggers refusing edits, and a schema upgrade that recreates
 * the table and its triggers.
 */
#include "store/DecisionChain.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/DecisionLog.h"
#include "store/DecisionRecord.h"
#include "store/Schema.h"

#include "ParamNames.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::store;

namespace {

// The number of decisions SetUp records, which is also the XH of the last row.
constexpr int kRows = 5;

// A project database with five decisions recorded.
class DecisionChainTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Database::Mode::Create makes a fresh file inside the temporary folder, which is removed
        // with the fixture.
        m_db = std::make_unique<Database>(m_dir.filePath(QStringLiteral("p.mdb")), Database::Mode::Create);
        CreateProjectSchema(*m_db);
        SetDecisionUser(*m_db, QStringLiteral("张三"));
        // Rows are numbered 1..5 with stages 3..7.
        for (int i = 1; i <= kRows; ++i)
            RecordDecision(*m_db, {.action = QStringLiteral("否决勾选"),
                                   .stage = QString::number(i + 2),
                                   .objectTable = QStringLiteral("TBR"),
                                   .before = QStringLiteral("FBLX=0"),
                                   .after = QStringLiteral("FBLX=%1").arg(i + 2)});
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
};

// What someone with the file and a database tool could do around the triggers.
void DropTriggers(Database& db)
{
    // Without these two triggers, PSJL rows can be updated and deleted directly.
    db.executeScript(QStringLiteral("DROP TRIGGER PSJL_NoUpdate; DROP TRIGGER PSJL_NoDelete"));
}

// Recomputes QHASH and HASH for every row from `from` onward, starting from the HASH of row from −
// 1. The chain stays internally consistent, so only a check against a hash recorded earlier can
// catch the change.
void Rehash(Database& db, qint64 from)
{
    QString previous = db.scalar(QStringLiteral("SELECT HASH FROM PSJL WHERE XH=?1"), {from - 1}).toString();
    for (const DecisionEntry& e : ReadDecisions(db, {.afterNumber = from - 1})) {
        // The fields are hashed in this order. The number and the bidder id are passed as text.
        const QString hash =
            DecisionHash(previous, {QString::number(e.number), e.utcTime, e.localTime, e.user, e.action,
                                    e.stage, QString::number(e.bidder), e.bidderName, e.objectTable,
                                    e.objectKey, e.before, e.after, e.reason});
        db.execute(QStringLiteral("UPDATE PSJL SET QHASH=?1, HASH=?2 WHERE XH=?3"),
                   {previous, hash, e.number});
        previous = hash;
    }
}

struct TamperCase
{
    const char* label;
    std::function<void(Database&)> tamper;
    qint64 brokenAt;
    // When true, verification also gets the row count and the final hash taken before tampering.
    bool withAnchor = false; // checked against the final hash printed before the change
};
BIDREVIEW_PRINT_CASE_LABEL(TamperCase);

class DecisionTampering : public DecisionChainTest, public ::testing::WithParamInterface<TamperCase>
{
};

} // namespace

TEST_F(DecisionChainTest, IntactRecordVerifiesWithItsFinalHash)
{
    const DecisionChainCheck check = VerifyDecisionChain(*m_db);
    EXPECT_TRUE(check.intact) << check.problem.toStdString();
    EXPECT_EQ(check.entries, kRows);
    // The reported final hash is the HASH stored on the last row.
    EXPECT_EQ(check.finalHash, m_db->scalar(QStringLiteral("SELECT HASH FROM PSJL WHERE XH=5")).toString());
    // Verifying against the count and hash just reported must also pass.
    EXPECT_TRUE(VerifyDecisionChain(*m_db, kRows, check.finalHash).intact);
    const QList<DecisionEntry> entries = ReadDecisions(*m_db);
    ASSERT_EQ(entries.size(), kRows);
    EXPECT_EQ(entries.first().user, QStringLiteral("张三"));
    // The first row links back to FirstDecisionHash() rather than to an empty value.
    EXPECT_EQ(entries.first().previousHash, FirstDecisionHash());
}

TEST_F(DecisionChainTest, DatabaseRefusesChangingOrRemovingARow)
{
    // Both statements are refused by the triggers, and the chain stays intact afterwards.
    EXPECT_THROW(m_db->execute(QStringLiteral("UPDATE PSJL SET HZ='x' WHERE XH=1")), DatabaseError);
    EXPECT_THROW(m_db->execute(QStringLiteral("DELETE FROM PSJL WHERE XH=1")), DatabaseError);
    EXPECT_TRUE(VerifyDecisionChain(*m_db).intact);
}

TEST_F(DecisionChainTest, OlderProjectFileGainsTheRecordWithItsTriggers)
{
    // Dropping the table and resetting the version to 1 make the file look older. The upgrade must
    // then reach kProjectSchemaVersion with PSJL and its triggers in place.
    m_db->executeScript(QStringLiteral("DROP TABLE PSJL"));
    m_db->setSchemaVersion(1);
    UpgradeProjectSchema(*m_db);
    EXPECT_EQ(m_db->schemaVersion(), kProjectSchemaVersion);
    RecordDecision(*m_db, {.action = QStringLiteral("增加评委")});
    // A decision recorded after the upgrade is protected, so deletion fails.
    EXPECT_THROW(m_db->execute(QStringLiteral("DELETE FROM PSJL")), DatabaseError);
}

TEST_P(DecisionTampering, IsFoundAtTheFirstChangedRow)
{
    // The hash is taken before the triggers are dropped and the rows are tampered with, so it
    // stands for the untouched chain.
    const QString printed = VerifyDecisionChain(*m_db).finalHash;
    DropTriggers(*m_db);
    GetParam().tamper(*m_db);
    const DecisionChainCheck check =
        GetParam().withAnchor ? VerifyDecisionChain(*m_db, kRows, printed) : VerifyDecisionChain(*m_db);
    EXPECT_FALSE(check.intact);
    // The problem text is printed if the reported row differs.
    EXPECT_EQ(check.brokenAt, GetParam().brokenAt) << check.problem.toStdString();
    EXPECT_FALSE(check.problem.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Record, DecisionTampering,
    ::testing::Values(
        TamperCase{"edited row",
                   [](Database& db) { db.execute(QStringLiteral("UPDATE PSJL SET HZ='FBLX=0' WHERE XH=3")); },
                   3},
        TamperCase{"edited user",
                   [](Database& db) { db.execute(QStringLiteral("UPDATE PSJL SET YH='李四' WHERE XH=2")); },
                   2},
        TamperCase{"deleted row",
                   [](Database& db) { db.execute(QStringLiteral("DELETE FROM PSJL WHERE XH=3")); }, 3},
        TamperCase{"deleted last rows",
                   [](Database& db) { db.execute(QStringLiteral("DELETE FROM PSJL WHERE XH>=4")); }, 4},
        TamperCase{"reordered rows",
                   [](Database& db) {
                       // Row 2 is parked at 100 so that two rows never share a number while rows 2
                       // and 3 swap. The swap is found at row 2.
                       db.execute(QStringLiteral("UPDATE PSJL SET XH=100 WHERE XH=2"));
                       db.execute(QStringLiteral("UPDATE PSJL SET XH=2 WHERE XH=3"));
                       db.execute(QStringLiteral("UPDATE PSJL SET XH=3 WHERE XH=100"));
                   },
                   2},
        TamperCase{"rehashed from the middle against the printed hash",
                   [](Database& db) {
                       // Row 3 is edited and the hashes from row 3 onward are recomputed, so the
                       // chain itself verifies. Only the printed final hash shows the change, at
                       // the last row.
                       db.execute(QStringLiteral("UPDATE PSJL SET HZ='FBLX=0' WHERE XH=3"));
                       Rehash(db, 3);
                   },
                   kRows, true}),
    test::NameFromLabel{});
