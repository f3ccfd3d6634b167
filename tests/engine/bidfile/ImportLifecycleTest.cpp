/*
 * Tests how an import replaces, totals, creates and deletes project data, and how it fails without
 * leaving a trace. Each test starts from the fixture's one owner and empty project; per-project
 * row counts and the bidder total GCZJ are read back with SQL, and failures are checked by
 * comparing dump() before and after. ImportFailureTest runs every bad file against a filled and an
 * empty project. The last test drives PreparedImport directly to see the progress texts the
 * prompter records.
 */
#include "ImportFixture.h"
#include "ParamNames.h"

#include "bidfile/BidFileImport.h"
#include "bidfile/PreparedImport.h"
#include "bidfile/ProjectData.h"
#include "store/Transaction.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::importtest;

namespace {

QString U8(const char* text)
{
    return QString::fromUtf8(text);
}

// The one message every failing import is expected to put through the prompter.
const QString kFailed = QString::fromUtf16(bidfile::kImportFailedMessage);

class ImportLifecycleTest : public ::testing::Test, public ImportFixture
{
  protected:
    double bidderTotal(qint64 bidder)
    {
        return scalar(QStringLiteral("SELECT GCZJ FROM TBR WHERE TBRID=?1"), {bidder}).toDouble();
    }
    // Counts rows of the fixture project reached through DWGC and GCXM; the table must have a
    // DWGCID column.
    int rowsOfProject(const char* table)
    {
        return count(U8(table),
                     QStringLiteral("DWGCID IN (SELECT DWGCID FROM DWGC WHERE DXGCID IN "
                                    "(SELECT DXGCID FROM GCXM WHERE XMID=?1))"),
                     {project()});
    }
};

} // namespace

TEST_F(ImportLifecycleTest, ReimportReplacesTheProjectsContent)
{
    ASSERT_EQ(import(QStringLiteral("full.xml")), project());
    const qint64 other = addProject(owner(), U8("附属楼"));
    ASSERT_EQ(import(QStringLiteral("second.xml"), owner(), other), other);
    // The largest FBFX key after both imports; every row the reimport writes must get a key above
    // it.
    const qint64 firstKey = scalar(QStringLiteral("SELECT max(QDID) FROM FBFX")).toLongLong();
    // Keys and names of the other project's rows, joined into one text, so any change to them
    // shows in one comparison.
    const QString otherRows = column(QStringLiteral("FBFX"), QStringLiteral("QDID || XMMC"),
                                     QStringLiteral("DWGCID IN (SELECT DWGCID FROM DWGC WHERE DXGCID IN "
                                                    "(SELECT DXGCID FROM GCXM WHERE XMID=?1))"),
                                     {other})
                                  .join(QLatin1Char(','));

    // The same file into the same project a second time: its old rows must be replaced, not added
    // to.
    ASSERT_EQ(import(QStringLiteral("full.xml")), project());
    EXPECT_EQ(count(QStringLiteral("GCXM"), QStringLiteral("XMID=?1"), {project()}), 1);
    EXPECT_EQ(rowsOfProject("FBFX"), 3);
    EXPECT_EQ(rowsOfProject("FLCS"), 4);
    EXPECT_EQ(rowsOfProject("YSJG"), 5);
    EXPECT_EQ(rowsOfProject("GF"), 4);
    // No FBFX row of this project may keep a key at or below firstKey.
    EXPECT_EQ(count(QStringLiteral("FBFX"),
                    QStringLiteral("QDID<=?1 AND FBID IN (SELECT FBID FROM FB WHERE DXGCID IN "
                                   "(SELECT DXGCID FROM GCXM WHERE XMID=?2))"),
                    {firstKey, project()}),
              0)
        << "the new rows have new keys";
    EXPECT_EQ(column(QStringLiteral("FBFX"), QStringLiteral("QDID || XMMC"),
                     QStringLiteral("DWGCID IN (SELECT DWGCID FROM DWGC WHERE DXGCID IN "
                                    "(SELECT DXGCID FROM GCXM WHERE XMID=?1))"),
                     {other})
                  .join(QLatin1Char(',')),
              otherRows)
        << "the owner's other project is untouched";
    // 1000.5 from full.xml plus 234.25 from second.xml, unchanged by the reimport.
    EXPECT_DOUBLE_EQ(bidderTotal(owner()), 1000.5 + 234.25);
}

TEST_F(ImportLifecycleTest, BidderTotalIsTheSumOfItsProjects)
{
    const qint64 other = addProject(owner(), U8("附属楼"));
    const qint64 rival = addOwner(U8("乙公司"));
    ASSERT_EQ(import(QStringLiteral("full.xml")), project());
    EXPECT_DOUBLE_EQ(bidderTotal(owner()), 1000.5);
    ASSERT_EQ(import(QStringLiteral("second.xml"), owner(), other), other);
    EXPECT_DOUBLE_EQ(bidderTotal(owner()), 1234.75);
    EXPECT_DOUBLE_EQ(bidderTotal(rival), 0) << "other owners are not touched";
    EXPECT_TRUE(scalar(QStringLiteral("SELECT GCZJ FROM TBR WHERE TBRID=?1"), {rival}).isNull());
    EXPECT_DOUBLE_EQ(
        scalar(QStringLiteral("SELECT sum(GCZJ) FROM GCMS WHERE TBRID=?1"), {owner()}).toDouble(),
        bidderTotal(owner()));
}

TEST_F(ImportLifecycleTest, MissingProjectRowGetsANewUnlinkedRow)
{
    // With owner and project -1 the import creates a GCMS row and returns its key, which is above
    // the fixture's project key.
    const qint64 created = import(QStringLiteral("second.xml"), -1, -1);
    ASSERT_GT(created, project());
    EXPECT_EQ(column(QStringLiteral("GCMS"),
                     QStringLiteral("TBRID || '|' || ifnull(DYID, 'null') || '|' || GCMC"),
                     QStringLiteral("XMID=?1"), {created}),
              QStringList{U8("-1|null|附属工程")});
    // The imported rows carry TBRID -1 as given.
    EXPECT_EQ(count(QStringLiteral("FBFX"), QStringLiteral("TBRID=-1")), 1);
}

TEST_F(ImportLifecycleTest, FileWithoutHeaderWritesNothingAndSaysNothing)
{
    ASSERT_EQ(import(QStringLiteral("full.xml")), project());
    const QString before = dump();
    // Unlike the failures below, a file without a header returns -1 without any message.
    EXPECT_EQ(import(QStringLiteral("no_header.xml")), -1);
    EXPECT_EQ(dump(), before) << "not even the earlier content is removed";
    EXPECT_TRUE(prompter().messages().isEmpty());
}

// Whatever goes wrong, the project keeps exactly what it held, and the user gets the one message.
class ImportFailureTest : public ::testing::TestWithParam<std::string>, public ImportFixture
{
};

TEST_P(ImportFailureTest, LeavesTheProjectAsItWas)
{
    ASSERT_EQ(import(QStringLiteral("full.xml")), project());
    const QString before = dump();
    EXPECT_EQ(import(U8(GetParam().c_str())), -1);
    EXPECT_EQ(dump(), before);
    EXPECT_EQ(prompter().messages(), QStringList{kFailed});
    EXPECT_FALSE(lastFailure().isEmpty());
    // The import's own transaction has ended after the failure, so no later statement runs inside
    // it.
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(ImportFailureTest, LeavesAnEmptyProjectEmpty)
{
    const QString before = dump();
    EXPECT_EQ(import(U8(GetParam().c_str())), -1);
    // The same failure must not leave partial rows in a project that held nothing.
    EXPECT_EQ(dump(), before);
}

INSTANTIATE_TEST_SUITE_P(ImportFailures, ImportFailureTest,
                         ::testing::Values("malformed.xml", "bad_number.xml", "bad_group_total.xml",
                                           "bad_gb_bytes.xml", "bad_utf8.xml", "missing.xml"),
                         bidreview::test::NameFromLabel());

TEST_F(ImportLifecycleTest, FailureNamesTheOffendingValue)
{
    EXPECT_EQ(import(QStringLiteral("bad_number.xml")), -1);
    EXPECT_TRUE(lastFailure().contains(U8("FBFX.GCSL"))) << lastFailure().toStdString();
    EXPECT_TRUE(lastFailure().contains(U8("十")));
}

TEST_F(ImportLifecycleTest, ImportInsideTheCallersTransactionJoinsIt)
{
    {
        // Inside the caller's transaction, the failed import undoes only its own work: the earlier
        // import's rows stay before and after the commit.
        store::Transaction outer(db());
        ASSERT_EQ(import(QStringLiteral("full.xml")), project());
        EXPECT_EQ(import(QStringLiteral("bad_number.xml")), -1);
        EXPECT_EQ(rowsOfProject("FBFX"), 3) << "only the failed import is undone";
        outer.commit();
    }
    EXPECT_EQ(rowsOfProject("FBFX"), 3);
}

TEST_F(ImportLifecycleTest, DeleteProjectDataRemovesTheWholeTree)
{
    ASSERT_EQ(import(QStringLiteral("full.xml")), project());
    const qint64 other = addProject(owner(), U8("附属楼"));
    ASSERT_EQ(import(QStringLiteral("second.xml"), owner(), other), other);
    // Quota rows are never imported, but deleting a project must not leave them behind.
    db().executeScript(QStringLiteral("INSERT INTO FBDE (QDID, TBRID) SELECT QDID, TBRID FROM FBFX;"
                                      "INSERT INTO FBDEHL (DEID, TBRID) SELECT DEID, TBRID FROM FBDE;"
                                      "INSERT INTO CSDE (QDID, TBRID) SELECT CSID, TBRID FROM DECS;"
                                      "INSERT INTO CSDEHL (DEID, TBRID) SELECT DEID, TBRID FROM CSDE;"));
    // A separate database holding only second.xml gives the row counts the other project alone
    // should leave behind.
    ImportFixture reference;
    ASSERT_EQ(reference.import(QStringLiteral("second.xml"), reference.owner(), reference.project()),
              reference.project());

    // false keeps the GCMS row of the project; the call at 518 passes true and removes it too.
    ASSERT_TRUE(bidfile::DeleteProjectData(db(), project(), false));
    EXPECT_EQ(count(QStringLiteral("GCMS"), QStringLiteral("XMID=?1"), {project()}), 1)
        << "the row itself stays";
    for (const char* table : {"GCXM", "DXGCF", "SBF", "DWGC", "DWGCF", "FB", "FBFX", "DECS", "FLCS", "QTXM",
                              "LXXM", "GF", "YSJG", "RGFJC"})
        EXPECT_EQ(count(U8(table)), reference.count(U8(table)))
            << table << ": only the other project's rows are left";
    // One FBDE and one FBDEHL row remain, those copied from the other project's single FBFX row.
    EXPECT_EQ(count(QStringLiteral("FBDE")), 1);
    EXPECT_EQ(count(QStringLiteral("FBDEHL")), 1);
    EXPECT_EQ(count(QStringLiteral("CSDE")), 0);
    EXPECT_EQ(count(QStringLiteral("CSDEHL")), 0);

    ASSERT_TRUE(bidfile::DeleteProjectData(db(), other, true));
    EXPECT_EQ(count(QStringLiteral("GCMS"), QStringLiteral("XMID=?1"), {other}), 0);
    EXPECT_EQ(count(QStringLiteral("FBFX")), 0);
    // After the second deletion the total is recomputed and comes to 1000.5, not 234.25.
    EXPECT_DOUBLE_EQ(bidderTotal(owner()), 1000.5) << "the owner's total follows: " << bidderTotal(owner());
}

TEST_F(ImportLifecycleTest, UpdateBidderTotalForEveryOwner)
{
    const qint64 rival = addOwner(U8("乙公司"));
    ASSERT_EQ(import(QStringLiteral("full.xml")), project());
    ASSERT_GT(import(QStringLiteral("second.xml"), rival, addProject(rival, U8("实验楼"))), 0);
    db().execute(QStringLiteral("UPDATE TBR SET GCZJ=NULL"));
    // -1 recomputes every owner: both totals come back after being cleared to NULL.
    bidfile::UpdateBidderTotal(db(), -1);
    EXPECT_DOUBLE_EQ(bidderTotal(owner()), 1000.5);
    EXPECT_DOUBLE_EQ(bidderTotal(rival), 234.25);
}

TEST(ImportProgressTest, WithProgressStartsWithTheLoadingText)
{
    ImportFixture f;
    // into() takes owner, project and options like import() and returns the project key.
    bidfile::PreparedImport import(FixturePath(QStringLiteral("second.xml")), f.prompter());
    ASSERT_EQ(import.into(f.db(), f.owner(), f.project(), {}), f.project());
    // value(0) gives an empty text when nothing was recorded, so a missing progress text fails the
    // check instead of crashing.
    EXPECT_EQ(f.prompter().progressTexts().value(0), U8("正在装载XML文件......"));
    // The caption is built from the file name alone, not the full path.
    EXPECT_EQ(bidfile::ImportCaption(FixturePath(QStringLiteral("second.xml"))), U8("导入 second.xml"));
}
