/*
 * Checks the schema a new home and its project template get, and the upgrade of older project
 * files. The fixture initializes a home in a temporary folder and opens its template database, so
 * every fixture test sees what a new project starts as. Tests write rows with RowWriter and read
 * them back with query and scalar. This checks key allocation, flag defaults, numeric typing,
 * case-insensitive text and an index. The SchemaUpgrade tests build their own files: one at
 * version zero holding only a partial TBR table, and one marked newer than kProjectSchemaVersion.
 */
#include "store/Schema.h"
#include "core/HomeFolder.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/HomeSetup.h"
#include "store/RowSet.h"
#include "store/RowWriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::store;

namespace {

// A fresh home; tests work on its template database, which is what every project starts as.
class SchemaTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        InitializeHome(m_home);
        // Opened in the default mode; the tests below insert and delete through it, so that mode
        // has to allow writing.
        m_db = std::make_unique<Database>(m_home.templatePath());
    }

    // Returns the names of a table's columns in table order, or an empty list for a table that
    // does not exist.
    QStringList columnsOf(const QString& table)
    {
        QStringList names;
        const RowSet rows = m_db->query(QStringLiteral("select name from pragma_table_info(?1)"), {table});
        for (int row = 0; row < rows.count(); ++row)
            names << rows.valueAt(row, QStringLiteral("name")).toString();
        return names;
    }

    QTemporaryDir m_dir;
    core::HomeFolder m_home{m_dir.path()};
    std::unique_ptr<Database> m_db;
};

// Converts char literals, some of them non-ASCII, through UTF-8 so they compare equal to the texts
// the database returns.
QString S(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST_F(SchemaTest, FreshHomeHasRegistryAndTemplate)
{
    ASSERT_TRUE(QFile::exists(m_home.registryPath()));
    ASSERT_TRUE(QFile::exists(m_home.templatePath()));
    Database registry(m_home.registryPath(), Database::Mode::ReadOnly);
    EXPECT_TRUE(registry.tableExists(QStringLiteral("GC")));
    EXPECT_TRUE(registry.tableExists(QStringLiteral("UserManager")));
    // The registry and a project file each carry their own version constant, checked against the
    // version stored in that file.
    EXPECT_EQ(registry.schemaVersion(), kRegistrySchemaVersion);
    EXPECT_EQ(m_db->schemaVersion(), kProjectSchemaVersion);
    // Created by the consumption comparison when it runs, never by the schema.
    EXPECT_FALSE(m_db->tableExists(QStringLiteral("Temp")));
}

TEST_F(SchemaTest, EveryLevelHasItsKeyOwnerAndLinkColumns)
{
    struct Case
    {
        const char* table;
        const char* columns;
    };
    // Each entry names a table and the space-separated columns it must at least have; extra
    // columns pass, since only containment is checked.
    const Case cases[] = {
        {"TBR", "TBRID IsYSZJ TBR FBLX FByS GCZJ isxz Score jxsbjc clerrCount jl_bz bjfs_jl"},
        {"GCMS", "XMID TBRID DYID XMMC GCMC JZMJ ZSM BZRQ GCZJ XZJE"},
        {"GCXM", "DXGCID XMID TBRID DYID XH XMMC JE XZJE isSum"},
        {"DXGCF", "DXGCID TBRID XH XMMC FL JE JSBF XZJE isSum"},
        {"SBF", "DXGCID TBRID XH XMMC FL JE JSBF"},
        {"DWGC", "DWGCID DXGCID TBRID DYID DWGCMC GCZJ ZYLB JGSXXSY TZSY isSum"},
        {"DWGCF", "ID DWGCID DXGCID TBRID XMMC FL JE JSBF XZJE isSum"},
        {"FB", "FBID DWGCID DXGCID TBRID DYID FBMC FBFXZJ CSFXZJ"},
        {"FBFX",
         "QDID FBID DWGCID DXGCID TBRID DYID XMBM XMBM1 XMTZ1 GCSL ZHDJ HLXML isXMTZDiff BFB PCJE jl"},
        {"DECS", "CSID FBID DWGCID DXGCID TBRID DYID XMBM XMTZ ZJFS iszyxm isBHLBJ XZJE"},
        {"FLCS", "CSID FBID DWGCID DXGCID TBRID DYID XMMC JSS JS FL JE isLowBZ XZJE"},
        {"QTXM", "QTID DWGCID DXGCID TBRID DYID XMMC JE LX isLowBZ FBZJ"},
        {"LXXM", "DWGCID DXGCID TBRID XMBM MC SL ZHDJ HJ CLBZ"},
        {"GF", "GFID DWGCID DXGCID TBRID DYID XMMC FL JE JSBF isLowBZ XZJE"},
        {"YSJG", "CLID DWGCID DXGCID TBRID DYID BH MC GG DW DJ CLBZ BZ iszyxm isRepeat YSHL TBRHL"},
        {"RGFJC", "DWGCID DXGCID TBRID DYID XMMC JSJC FL JE XZJE"},
        {"FBDE", "DEID QDID DWGCID DXGCID TBRID"},
        {"FBDEHL", "DEID TBRID"},
        {"CSDE", "DEID QDID DWGCID DXGCID TBRID"},
        {"CSDEHL", "DEID TBRID"},
        {"PARAM", "K BZJXS K1DECIMAL lowestKZJ"},
        {"Config", "mc value"},
        {"PW", "ID PWMC PWLB"},
        {"FENSHU", "PWID TBRID BZ ISCHECK"},
        {"FByS", "ID FByY"},
        {"CLSB", "CLID CLMC GG YSJ"},
        {"TBRCLSB", "CLID TBRID TYSJ BFB"},
    };
    for (const Case& c : cases) {
        const QStringList present = columnsOf(S(c.table));
        // Names are split on single spaces, so the column strings must keep exactly one space
        // between names.
        for (const QString& column : S(c.columns).split(u' '))
            EXPECT_TRUE(present.contains(column)) << c.table << "." << column.toStdString();
    }
    // DECS shares the item columns of FBFX except the file'S own code and the normalised features.
    EXPECT_FALSE(columnsOf(QStringLiteral("DECS")).contains(QStringLiteral("XMBM1")));
    EXPECT_FALSE(columnsOf(QStringLiteral("DECS")).contains(QStringLiteral("XMTZ1")));
}

TEST_F(SchemaTest, KeysIncreaseAndAreNeverReused)
{
    const auto addBidder = [this] {
        // Only the bidder name is set; insert() returns the new row's key, which the deletion
        // below uses as TBRID.
        return RowWriter(*m_db, QStringLiteral("TBR")).set(QStringLiteral("TBR"), S("甲")).insert();
    };
    const qint64 first = addBidder();
    const qint64 second = addBidder();
    // Checked relative to first, so it holds whatever keys the template already used.
    EXPECT_EQ(second, first + 1);
    // Deleting the highest key is the case where a rowid key without AUTOINCREMENT would hand the
    // same value out again.
    m_db->execute(QStringLiteral("delete from TBR where TBRID=?1"), {second});
    // A deleted bidder'S key must not come back: DYID and TBRID values elsewhere may still name it.
    EXPECT_EQ(addBidder(), second + 1);
}

TEST_F(SchemaTest, FlagsStartFalseAndNeverHoldNull)
{
    // Only XMMC is set, so every flag read below holds what the schema gives it by default.
    const qint64 id =
        RowWriter(*m_db, QStringLiteral("FBFX")).set(QStringLiteral("XMMC"), S("土方")).insert();
    const RowSet row = m_db->query(
        QStringLiteral("select iszyxm, isFS, isXGSL, isXMTZDiff, isBHLBJ from FBFX where QDID=?1"), {id});
    for (const char* flag : {"iszyxm", "isFS", "isXGSL", "isXMTZDiff", "isBHLBJ"}) {
        EXPECT_FALSE(row.valueAt(0, S(flag)).isNull()) << flag;
        EXPECT_EQ(row.valueAt(0, S(flag)).toInt(), 0) << flag;
    }
    // A comparison with an empty value yields NULL; the flag then reads as false, like a yes/no field.
    m_db->execute(QStringLiteral("update FBFX set isXGSL = (GCSL <> 1), isFS = (1 = 1) where QDID=?1"), {id});
    EXPECT_EQ(m_db->scalar(QStringLiteral("select isXGSL from FBFX where QDID=?1"), {id}).toInt(), 0);
    // TRUE in SQLite is 1, so the flag set by 1 = 1 must be stored as exactly 1 for this filter to
    // find the row.
    EXPECT_EQ(m_db->scalar(QStringLiteral("select count(*) from FBFX where isFS = TRUE")).toInt(), 1);
}

TEST_F(SchemaTest, NumericColumnsTakeNumbersOnly)
{
    struct Case
    {
        QVariant value;
        bool accepted;
        QVariant stored;
    };
    // Number text is stored as a real: "12.50" becomes 12.5 and "-3" becomes -3.0. A null stays
    // null. Text that is no number, including one with a comma as decimal mark, makes insert()
    // throw DatabaseError.
    const Case cases[] = {
        {QStringLiteral("12.50"), true, 12.5}, {QStringLiteral("-3"), true, -3.0},
        {QVariant(), true, QVariant()},        {S("十二"), false, {}},
        {QStringLiteral("12,5"), false, {}},
    };
    for (const Case& c : cases) {
        // A null value gives an empty label; the label only tags failure output.
        const QString label = c.value.toString();
        if (!c.accepted) {
            EXPECT_THROW(
                RowWriter(*m_db, QStringLiteral("FBFX")).set(QStringLiteral("GCSL"), c.value).insert(),
                DatabaseError)
                << label.toStdString();
            continue;
        }
        const qint64 id =
            RowWriter(*m_db, QStringLiteral("FBFX")).set(QStringLiteral("GCSL"), c.value).insert();
        const RowSet row =
            m_db->query(QStringLiteral("select GCSL, typeof(GCSL) t from FBFX where QDID=?1"), {id});
        if (c.stored.isNull()) {
            EXPECT_TRUE(row.valueAt(0, QStringLiteral("GCSL")).isNull()) << label.toStdString();
        } else {
            // typeof must report real: the column converts the text rather than keeping it as
            // written.
            EXPECT_EQ(row.valueAt(0, QStringLiteral("t")).toString(), QStringLiteral("real"))
                << label.toStdString();
            EXPECT_DOUBLE_EQ(row.valueAt(0, QStringLiteral("GCSL")).toDouble(), c.stored.toDouble());
        }
    }
    // Header attributes are kept exactly as the file wrote them, number or not.
    const qint64 id = RowWriter(*m_db, QStringLiteral("GCMS"))
                          .set(QStringLiteral("JZMJ"), QStringLiteral("1200.50"))
                          .insert();
    // GCMS.JZMJ keeps "1200.50" with its trailing zero, which a real column would turn into
    // 1200.5.
    EXPECT_EQ(m_db->scalar(QStringLiteral("select JZMJ from GCMS where XMID=?1"), {id}).toString(),
              QStringLiteral("1200.50"));
}

TEST_F(SchemaTest, TextComparesWithoutCase)
{
    RowWriter(*m_db, QStringLiteral("FBFX"))
        .set(QStringLiteral("XMBM"), QStringLiteral("010101001001a"))
        .insert();
    RowWriter(*m_db, QStringLiteral("Config")).set(QStringLiteral("mc"), QStringLiteral("PBBF")).insert();
    // Stored with a lowercase a and found with an uppercase A, so equality on XMBM ignores case;
    // Config.mc is checked the same way below.
    EXPECT_EQ(m_db->scalar(QStringLiteral("select count(*) from FBFX where XMBM = ?1"),
                           {QStringLiteral("010101001001A")})
                  .toInt(),
              1);
    EXPECT_EQ(
        m_db->scalar(QStringLiteral("select count(*) from Config where mc = ?1"), {QStringLiteral("pbbf")})
            .toInt(),
        1);
}

TEST_F(SchemaTest, TemplateListsRejectionReasonsInOrder)
{
    // Ordered by ID so each row's position can be checked against its key: index 0 must hold ID 1,
    // index 1 ID 2, with no gaps.
    const RowSet rows = m_db->query(QStringLiteral("select ID, FByY from FByS order by ID"));
    ASSERT_GE(rows.count(), 12);
    for (int row = 0; row < rows.count(); ++row) {
        EXPECT_EQ(rows.valueAt(row, QStringLiteral("ID")).toInt(), row + 1);
        EXPECT_FALSE(rows.valueAt(row, QStringLiteral("FByY")).toString().trimmed().isEmpty());
    }
    // Index 1 is the reason with ID 2; its text must contain the given phrase.
    EXPECT_TRUE(rows.valueAt(1, QStringLiteral("FByY")).toString().contains(S("招标控制价")));
}

TEST_F(SchemaTest, LookupByOwnerAndCounterpartUsesAnIndex)
{
    // EXPLAIN QUERY PLAN returns one detail text per step; together they must name the two-column
    // index covering both equalities.
    const RowSet plan = m_db->query(
        QStringLiteral("explain query plan select XMMC, HJ from FBFX where TBRID=?1 and DYID=?2"), {2, 5});
    QString details;
    for (int row = 0; row < plan.count(); ++row)
        details += plan.valueAt(row, QStringLiteral("detail")).toString();
    EXPECT_TRUE(details.contains(QStringLiteral("USING INDEX ix_FBFX_TBRID_DYID (TBRID=? AND DYID=?)")))
        << details.toStdString();
}

TEST(SchemaUpgrade, OlderFileGetsMissingTablesAndColumnsAndKeepsRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.mdb"));
    {
        // Create mode makes a new file; the inner scope closes it before the upgrade reopens the
        // same path.
        Database db(path, Database::Mode::Create);
        db.executeScript(QStringLiteral(
            "CREATE TABLE TBR (TBRID INTEGER PRIMARY KEY AUTOINCREMENT, IsYSZJ INTEGER, TBR TEXT)"));
        db.execute(QStringLiteral("insert into TBR (IsYSZJ, TBR) values (1, ?1)"), {S("招标控制价")});
        // A file built only by executeScript stores version 0, the starting point for the upgrade.
        ASSERT_EQ(db.schemaVersion(), 0);
    }
    Database db(path);
    // Upgrades in place: missing tables, columns and the index are added while the existing TBR
    // row stays.
    UpgradeProjectSchema(db);
    EXPECT_EQ(db.schemaVersion(), kProjectSchemaVersion);
    EXPECT_TRUE(db.tableExists(QStringLiteral("FBFX")));
    EXPECT_TRUE(db.tableExists(QStringLiteral("FByS")));
    EXPECT_EQ(db.scalar(QStringLiteral("select TBR from TBR where IsYSZJ=1")).toString(), S("招标控制价"));
    // The columns the old TBR lacked are there, flags already false.
    EXPECT_EQ(db.scalar(QStringLiteral("select isxz from TBR")).toInt(), 0);
    // An added column without a default reads as null, unlike the added flag above.
    EXPECT_TRUE(db.scalar(QStringLiteral("select GCZJ from TBR")).isNull());
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from sqlite_master where name='ix_FBFX_TBRID_DYID'"))
                  .toInt(),
              1);
    // Running it again on an up-to-date file changes nothing.
    EXPECT_NO_THROW(CreateProjectSchema(db));
}

TEST(SchemaUpgrade, NewerFileIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.mdb"));
    Database db(path, Database::Mode::Create);
    CreateProjectSchema(db);
    // The file is marked one version ahead of what this build knows.
    db.setSchemaVersion(kProjectSchemaVersion + 1);
    try {
        UpgradeProjectSchema(db);
        FAIL() << "a newer file must not be opened";
    } catch (const DatabaseError& error) {
        // Only a keyword of the message is checked, not its full wording.
        EXPECT_TRUE(error.message().contains(S("版本"))) << error.message().toStdString();
    }
    // The refused upgrade leaves the stored version as it was.
    EXPECT_EQ(db.schemaVersion(), kProjectSchemaVersion + 1);
}
