/*
 * Tests the Database layer on a scratch file: rounding and text functions in SQL, RowWriter
 * inserts and updates, and reading rows through RowSet. It also covers transactions, nested units
 * of work and error reporting. The fixture creates p.mdb in a temporary folder with one table T. T
 * has an AUTOINCREMENT key, a case-insensitive text column MC and a real column HJ. Because T is
 * STRICT, type errors and case rules come from SQLite itself.
 */
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/RowSet.h"
#include "store/RowWriter.h"
#include "store/SqlFunctions.h"
#include "store/Transaction.h"
#include "store/UnitOfWork.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bidreview::store;

namespace {

class StoreTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = std::make_unique<Database>(path(), Database::Mode::Create);
        // STRICT makes SQLite refuse text that cannot become a real in HJ, which
        // ErrorInsideTransactionRollsEverythingBack depends on.
        m_db->executeScript(QStringLiteral(
            "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, MC TEXT COLLATE NOCASE, HJ REAL) STRICT"));
    }
    QString path() const { return m_dir.filePath(QStringLiteral("p.mdb")); }

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
};

} // namespace

TEST(SqlRound, HalvesGoToEvenOnTheStoredValue)
{
    struct Case
    {
        double value;
        int decimals;
        double expected;
    };
    // Rounding works on the double as stored. 2.675 and 1.005 are held slightly below their
    // written values, so they give 2.67 and 1.0. Exact binary halves go to the even neighbour: 2.5
    // gives 2, 0.125 gives 0.12, and 0.375 gives 0.38. Negative decimals round left of the point,
    // so 1234.5 at -1 gives 1230.
    const Case cases[] = {
        {2.5, 0, 2},   {3.5, 0, 4},        {0.125, 2, 0.12}, {0.375, 2, 0.38},    {2.675, 2, 2.67},
        {-2.5, 0, -2}, {-0.125, 2, -0.12}, {1.005, 2, 1.0},  {123.456, 1, 123.5}, {1234.5, -1, 1230},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundHalfEven(c.value, c.decimals), c.expected) << c.value << " " << c.decimals;
}

TEST_F(StoreTest, RoundInStatements)
{
    // round inside a statement follows the same half-even rule; a null argument gives null, and
    // round(7) with no decimals gives 7.
    const RowSet rows = m_db->query(QStringLiteral("select round(2.5,0) a, round(0.125,2) b, round(2.675,2) "
                                                   "c, round(-2.5,0) d, round(null,2) e, round(7) f"));
    EXPECT_DOUBLE_EQ(rows.valueAt(0, QStringLiteral("a")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(rows.valueAt(0, QStringLiteral("b")).toDouble(), 0.12);
    EXPECT_DOUBLE_EQ(rows.valueAt(0, QStringLiteral("c")).toDouble(), 2.67);
    EXPECT_DOUBLE_EQ(rows.valueAt(0, QStringLiteral("d")).toDouble(), -2);
    EXPECT_TRUE(rows.valueAt(0, QStringLiteral("e")).isNull());
    EXPECT_EQ(rows.valueAt(0, QStringLiteral("f")).toLongLong(), 7);
}

TEST_F(StoreTest, TextFunctionsCountCharactersNotBytes)
{
    // substr and len count characters, not UTF-8 bytes: the six-character text gives len 6, and
    // start -3 takes the last three characters.
    const RowSet rows =
        m_db->query(QStringLiteral("select substr(?1,1,2) l, substr(?1,-3) r, len(?1) n, iif(1>0,'y','n') i"),
                    {QStringLiteral("分部分项工程")});
    // Fields are found by name regardless of case: the aliases l, r, n and i are read as L, R, N
    // and I.
    EXPECT_EQ(rows.valueAt(0, QStringLiteral("L")).toString(), QStringLiteral("分部"));
    EXPECT_EQ(rows.valueAt(0, QStringLiteral("R")).toString(), QStringLiteral("项工程"));
    EXPECT_EQ(rows.valueAt(0, QStringLiteral("N")).toInt(), 6);
    EXPECT_EQ(rows.valueAt(0, QStringLiteral("I")).toString(), QStringLiteral("y"));
}

TEST_F(StoreTest, PostedRowKeyIsReadableAndFieldsReadByNameAnyCase)
{
    // Quotes, a semicolon and a comment marker come back unchanged only if values are bound rather
    // than spliced into the SQL.
    const QString tricky = QStringLiteral("O'Brien \"土建\"; DROP TABLE T; --");
    const qint64 first = RowWriter(*m_db, QStringLiteral("T"))
                             .set(QStringLiteral("MC"), tricky)
                             .set(QStringLiteral("hj"), 1.5)
                             .insert();
    const qint64 second =
        RowWriter(*m_db, QStringLiteral("T")).set(QStringLiteral("MC"), QStringLiteral("二")).insert();
    EXPECT_EQ(second, first + 1);

    RowWriter edit(*m_db, QStringLiteral("T"));
    // update returns the number of rows changed, here 1 for the matching ID.
    EXPECT_EQ(edit.set(QStringLiteral("HJ"), 9.25).update(QStringLiteral("ID"), second), 1);

    RowSet rows = m_db->query(QStringLiteral("select * from t where mc = ?"), {tricky});
    ASSERT_EQ(rows.count(), 1);
    EXPECT_EQ(rows.value(QStringLiteral("mc")).toString(), tricky);
    EXPECT_EQ(rows.value(QStringLiteral("Id")).toLongLong(), first);
    // next moves past the only row, so atEnd turns true.
    rows.next();
    EXPECT_TRUE(rows.atEnd());
    EXPECT_DOUBLE_EQ(m_db->scalar(QStringLiteral("select HJ from T where ID=?"), {second}).toDouble(), 9.25);
    // A table name that is not a plain identifier is refused as soon as the writer is constructed.
    EXPECT_THROW(RowWriter(*m_db, QStringLiteral("T; drop table T")), DatabaseError);
}

TEST_F(StoreTest, ErrorInsideTransactionRollsEverythingBack)
{
    try {
        // The exception leaves the try block before commit, destroying the transaction, and the
        // first insert must be rolled back with it.
        Transaction transaction(*m_db);
        m_db->execute(QStringLiteral("insert into T (MC, HJ) values (?, ?)"), {QStringLiteral("a"), 1});
        m_db->execute(QStringLiteral("insert into T (MC, HJ) values (?, ?)"),
                      {QStringLiteral("b"), QStringLiteral("不是数字")});
        transaction.commit();
        FAIL() << "a text that is no number must not go into a float column";
    } catch (const DatabaseError& e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
    // Both checks matter: no transaction is left open and no insert survived.
    EXPECT_FALSE(m_db->inTransaction());
    EXPECT_EQ(m_db->scalar(QStringLiteral("select count(*) from T")).toInt(), 0);
}

TEST_F(StoreTest, AUnitOfWorkInsideAnotherUndoesOnlyItsOwnChanges)
{
    m_db->executeScript(QStringLiteral("CREATE TABLE units (v INTEGER)"));
    {
        // The outer unit holds the transaction and the inner ones nest inside it; rows 1 and 3 are
        // kept once the outer commit runs.
        UnitOfWork outer(*m_db);
        m_db->execute(QStringLiteral("INSERT INTO units VALUES (1)"));
        {
            UnitOfWork inner(*m_db);
            m_db->execute(QStringLiteral("INSERT INTO units VALUES (2)"));
        } // not committed: a savepoint rolled back
        {
            UnitOfWork inner(*m_db);
            m_db->execute(QStringLiteral("INSERT INTO units VALUES (3)"));
            inner.commit();
        }
        outer.commit();
    }
    // Only values 1 and 3 survive, joined by group_concat as 1,3.
    EXPECT_EQ(m_db->scalar(QStringLiteral("SELECT group_concat(v) FROM units")).toString(),
              QStringLiteral("1,3"));
    EXPECT_FALSE(m_db->inTransaction());
}

TEST_F(StoreTest, CommittedTransactionKeepsRows)
{
    {
        Transaction transaction(*m_db);
        m_db->execute(QStringLiteral("insert into T (MC) values (?)"), {QStringLiteral("kept")});
        transaction.commit();
    }
    EXPECT_EQ(m_db->scalar(QStringLiteral("select count(*) from T")).toInt(), 1);
}

TEST_F(StoreTest, ErrorsCarryTheEngineMessage)
{
    try {
        // The engine's own message names the missing table, and DatabaseError must pass that
        // message on.
        m_db->execute(QStringLiteral("select * from NoSuchTable"));
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NoSuchTable"))) << e.message().toStdString();
    }
}

TEST(DatabaseOpen, FileThatIsNoDatabaseFailsClearly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.mdb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of x carry no SQLite file header, so the constructor must throw instead of
    // treating the file as a database.
    file.write(QByteArray(4096, 'x'));
    file.close();
    EXPECT_THROW(Database db(path), DatabaseError);
    // A missing file also throws in the default mode instead of being created.
    EXPECT_THROW(Database db(dir.filePath(QStringLiteral("missing.mdb"))), DatabaseError);
}
