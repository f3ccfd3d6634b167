/*
 * Checks the rows and variables that ReportDatasetOf builds for numbered reports over the shared
 * review project, and the catalogue of report templates. Each test first edits the fixture's
 * database and then builds a dataset, so the assertions show how a report derives its columns from
 * the stored rows. A dataset is rebuilt on every call. The tests also rely on a report's
 * preparation step writing TBR columns before its rows are read. Most rows are found by bidder
 * through TBRID; row order is asserted only for report 4.
 */
#include "reports/ReportDataset.h"
#include "core/EngineError.h"
#include "reports/ReportCatalog.h"
#include "review/ReviewFixture.h"
#include "store/DatabaseError.h"
#include "store/RowSet.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace bidreview::reports {

namespace {

class ReportDatasetTest : public ::testing::Test
{
  protected:
    // The project name given here is what report 1 exposes as its GCMC variable.
    ReportContext context() const { return {f.context(), u"综合楼工程"_s}; }
    // Builds a fresh dataset from the current database, so any UPDATE made earlier in the test is
    // visible to it.
    ReportDataset dataset(int number) { return ReportDatasetOf(f.db(), context(), number); }
    // The value of a column in the row of that bidder.
    static QVariant cell(const store::RowSet& rows, qint64 bidder, const QString& column)
    {
        for (int r = 0; r < rows.count(); ++r)
            if (rows.valueAt(r, u"TBRID"_s).toLongLong() == bidder)
                return rows.valueAt(r, column);
        return {};
    }

    // Each test gets its own fixture and so its own temporary database, so edits never carry over
    // between tests.
    reviewtest::ReviewFixture f;
};

} // namespace

TEST(ReportCatalog, ListsTheThirteenReportsWithTheTemplatesOfBothMethods)
{
    ASSERT_EQ(ReportCatalog().size(), kReportCount);
    // The result of FindReport is dereferenced directly, so the test presumes reports 2, 6 and 13
    // are in the catalogue.
    const ReportInfo last = *FindReport(13);
    // The template index follows the method number of ReviewContext: 0 for lowest price, 1 for
    // comprehensive.
    EXPECT_EQ(ReportTemplateName(last, 0), u"商务文件详细评审表(最低价中标法).html"_s);
    EXPECT_EQ(ReportTemplateName(last, 1), u"商务文件详细评审表(综合评估法).html"_s);
    EXPECT_EQ(ReportTemplateName(*FindReport(6), 1), u"报价一致性.html"_s);
    // The file base name is the report number and its title, separated by a space.
    EXPECT_EQ(ReportFileBaseName(*FindReport(2)), u"2 风险保证金"_s);
}

TEST_F(ReportDatasetTest, CostDeviationAddsTheControlPriceAndTheDeviationOfEveryBidder)
{
    // With the control at 120000 and the clean bidder at 111000, the deviation is 120000 - 111000
    // = 9000 and its share is 9000 / 120000 = 7.5 %.
    f.db().execute(u"UPDATE TBR SET GCZJ=?1 WHERE TBRID=?2"_s, {120000.0, f.ids().control});
    f.db().execute(u"UPDATE TBR SET GCZJ=?1 WHERE TBRID=?2"_s, {111000.0, f.ids().clean});
    const ReportDataset data = dataset(1);
    // One row for each of the three bidders; the control price has no row of its own.
    EXPECT_EQ(data.rows.count(), 3);
    EXPECT_DOUBLE_EQ(cell(data.rows, f.ids().clean, u"YSZJ"_s).toDouble(), 120000);
    EXPECT_DOUBLE_EQ(cell(data.rows, f.ids().clean, u"PCJE"_s).toDouble(), 9000);
    EXPECT_DOUBLE_EQ(cell(data.rows, f.ids().clean, u"BFB"_s).toDouble(), 7.5);
    EXPECT_EQ(data.variables.value(u"GCMC"_s).toString(), u"综合楼工程"_s);
    // BZ only has to be present; its content is not fixed here.
    EXPECT_TRUE(data.variables.contains(u"BZ"_s));
}

// One bidder's deviations are never added to another's: each bidder's items end with its subtotal.
TEST_F(ReportDatasetTest, UnreasonableItemsListBillAndMeasureItemsWithTheControlPricesAndASubtotalPerBidder)
{
    const qint64 bill = f.key(u"FBFX"_s, f.ids().negative, u"挖一般土方"_s);
    const qint64 measure = f.key(u"DECS"_s, f.ids().clean, u"综合脚手架"_s);
    // Only rows marked isBHLBJ=1 are listed. PCJE is the deviation that the subtotal sums.
    f.db().execute(u"UPDATE FBFX SET isBHLBJ=1, PCJE=120 WHERE QDID=?1"_s, {bill});
    f.db().execute(u"UPDATE DECS SET isBHLBJ=1, PCJE=30 WHERE CSID=?1"_s, {measure});
    const ReportDataset data = dataset(4);
    // Two items and two subtotal rows, one for each bidder with a marked item; the changed bidder
    // has none and gets no subtotal.
    ASSERT_EQ(data.rows.count(), 4);
    // By bidder, then item: the clean bidder was registered first.
    EXPECT_EQ(data.rows.valueAt(0, u"XMID"_s).toLongLong(), 1000000000 + measure);
    EXPECT_EQ(data.rows.valueAt(0, u"XH"_s).toInt(), 1);
    EXPECT_EQ(data.rows.valueAt(0, u"tbr"_s).toString(), f.tbr(f.ids().clean, u"TBR"_s).toString());
    // XJ=1 marks a subtotal row: its PCJE sums that bidder's items (30) and XMS counts them (1).
    EXPECT_EQ(data.rows.valueAt(1, u"XJ"_s).toInt(), 1) << "the clean bidder's subtotal";
    EXPECT_DOUBLE_EQ(data.rows.valueAt(1, u"PCJE"_s).toDouble(), 30);
    EXPECT_EQ(data.rows.valueAt(1, u"XMS"_s).toInt(), 1);
    EXPECT_EQ(data.rows.valueAt(2, u"XMID"_s).toLongLong(), bill);
    EXPECT_EQ(data.rows.valueAt(2, u"XJ"_s).toInt(), 0);
    // The fixture's negative bidder priced 挖一般土方 at -20.
    EXPECT_DOUBLE_EQ(data.rows.valueAt(2, u"ZHDJ"_s).toDouble(), -20);
    EXPECT_FALSE(data.rows.valueAt(2, u"YZHDJ"_s).isNull()) << "the linked control-price row's unit price";
    EXPECT_DOUBLE_EQ(data.rows.valueAt(3, u"PCJE"_s).toDouble(), 120);
    EXPECT_EQ(data.rows.valueAt(3, u"tbr"_s).toString(), f.tbr(f.ids().negative, u"TBR"_s).toString());
}

// The verdict tables print the stage's findings beside the committee's verdict.
TEST_F(ReportDatasetTest, VerdictTablesCountTheFindingsOfTheirStage)
{
    struct Case
    {
        int report;
        const char16_t* counters; // TBR columns set to 1 for the negative bidder
        int findings;
    };
    const Case cases[] = {
        {6, u"ssxxzErrorCount,gcxmErrorCount", 2},
        {7, u"bkjzfErrorCount", 1},
        {8, u"gfsjAddCount,gfsjLostCount,gfsjErrorCount", 3},
        {9, u"clgzfyljErrorCount,zcbfwfErrorCount", 2},
    };
    // Counters set in earlier iterations stay set, so each later report must ignore the other
    // stages' counters to reach its own count.
    for (const Case& c : cases) {
        for (const QString& counter : QString::fromUtf16(c.counters).split(u','))
            f.db().execute(u"UPDATE TBR SET %1=1 WHERE TBRID=?1"_s.arg(counter), {f.ids().negative});
        const ReportDataset data = dataset(c.report);
        EXPECT_EQ(cell(data.rows, f.ids().negative, u"FXS"_s).toInt(), c.findings) << c.report;
        EXPECT_EQ(cell(data.rows, f.ids().clean, u"FXS"_s).toInt(), 0) << c.report;
    }
    // XZCE is XZJE - GCZJ: 1012.5 - 1000 = 12.5.
    f.db().execute(u"UPDATE TBR SET GCZJ=1000, XZJE=1012.5 WHERE TBRID=?1"_s, {f.ids().negative});
    EXPECT_DOUBLE_EQ(cell(dataset(6).rows, f.ids().negative, u"XZCE"_s).toDouble(), 12.5);
}

TEST_F(ReportDatasetTest, NegativePricesAreConcludedFirstAndCountMeasureItemsToo)
{
    // Clearing isFS on the negative bidder's bill items leaves only its measure item 综合脚手架 (-10).
    f.db().execute(u"UPDATE FBFX SET isFS=0 WHERE TBRID=?1"_s, {f.ids().negative});
    const ReportDataset data = dataset(10);
    // Only the measure item 综合脚手架 is negative now: still "有", as bjfs_jl says.
    EXPECT_EQ(cell(data.rows, f.ids().negative, u"jl"_s).toString(), u"有"_s);
    EXPECT_EQ(cell(data.rows, f.ids().negative, u"bjfs_jl"_s).toString(), u"有负数报价"_s);
    // The clean bidder also gets both conclusion texts, in their negative form.
    EXPECT_EQ(cell(data.rows, f.ids().clean, u"jl"_s).toString(), u"无"_s);
    EXPECT_EQ(cell(data.rows, f.ids().clean, u"bjfs_jl"_s).toString(), u"无负数报价"_s);
}

TEST_F(ReportDatasetTest, AFailingStatementEndsTheReportWithTheDatabaseMessage)
{
    // Report 4 reads DECS, so dropping the table makes its statement fail, and the DatabaseError
    // must name the table.
    f.db().execute(u"DROP TABLE DECS"_s);
    try {
        dataset(4);
        // Reaching this line means the dataset was built without throwing.
        FAIL() << "no error";
    } catch (const store::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains(u"DECS"_s)) << e.message().toStdString();
    }
}

TEST_F(ReportDatasetTest, EveryReportIsPreparedBeforeItsRowsAreReadSoNothingPrintsStale)
{
    // The fee and tax texts are built by report 8's preparation.
    EXPECT_EQ(dataset(8).rows.count(), 3);
    // gfsj_bz is read straight from TBR after building report 8, which shows that the preparation
    // step wrote it.
    EXPECT_TRUE(f.tbr(f.ids().negative, u"gfsj_bz"_s).toString().startsWith(u"规费、税金与控制价不符合："_s));
    // The risk bond is prepared by the deviation totals, then read.
    EXPECT_EQ(dataset(2).rows.count(), 3);
    // After dataset(2) has run, CurrentReportDataset must read the same three rows.
    EXPECT_EQ(CurrentReportDataset(f.db(), context(), 2).rows.count(), 3);
}

} // namespace bidreview::reports
