/*
 * Checks how many main and other items are priced down to or beyond a threshold, as
 * CountDroppedBillItems and CountDroppedMeasureItems store them on TBR, along with the lists the
 * main item screens query. The helpers change the clean bidder's FBFX or DECS items and then
 * recompute the matching flags against the control. Each case builds its own fixture, and an
 * optional setUp adjusts it before counting.
 */
#include "ParamNames.h"
#include "matching/BillItemMatching.h"
#include "matching/MeasureMatching.h"
#include "review/ReviewFixture.h"
#include "review/mainitems/DroppedItemCounts.h"
#include "review/mainitems/MainItemLists.h"
#include "store/RowSet.h"

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview;
using bidreview::reviewtest::ReviewFixture;

namespace {

// A price of 投标人甲's item (the bidder prices everything as issued) and its flags computed again.
void PriceCleanItem(ReviewFixture& f, const QString& table, const QString& name, double price)
{
    // HJ is recomputed with the price, and the flags are redone against the control after every
    // price change.
    f.db().execute(u"UPDATE %1 SET ZHDJ=?1, HJ=GCSL*?1 WHERE TBRID=?2 AND XMMC=?3"_s.arg(table),
                   {price, f.ids().clean, name});
    if (table == u"FBFX"_s)
        matching::ComputeBillItemFlags(f.db(), f.ids().control, f.ids().clean);
    else
        matching::ComputeMeasureItemFlags(f.db(), f.ids().control, f.ids().clean);
}

// A second item of 甲 linked to the control item of that name, at the price.
void AddSecondLinkedItem(ReviewFixture& f, const QString& table, const QString& name, double price)
{
    const QString key = table == u"FBFX"_s ? u"QDID"_s : u"CSID"_s;
    // Copies the lowest-keyed row of that name together with its DYID, so the copy links to the
    // same control item. PriceCleanItem then sets the price on every row of that name, the first
    // one included.
    f.db().execute(u"INSERT INTO %1 (FBID, DWGCID, DXGCID, TBRID, DYID, XMBM, XMMC, JLDW, GCSL, ZHDJ, HJ) "
                   "SELECT FBID, DWGCID, DXGCID, TBRID, DYID, XMBM, XMMC, JLDW, GCSL, ?1, GCSL*?1 FROM %1 "
                   "WHERE TBRID=?2 AND XMMC=?3 ORDER BY %2 LIMIT 1"_s.arg(table, key),
                   {price, f.ids().clean, name});
    PriceCleanItem(f, table, name, price);
}

void MarkMain(ReviewFixture& f, const QString& table, const QString& name)
{
    // Only the control's row of that name gets iszyxm, which is where the cases expect the main
    // flag to be read.
    f.db().execute(u"UPDATE %1 SET iszyxm=1 WHERE TBRID=?1 AND XMMC=?2"_s.arg(table),
                   {f.ids().control, name});
}

struct DropCountCase
{
    const char* label;
    bool measures; // DECS (综合脚手架 main, 10 a unit) or FBFX (挖一般土方 main, 20 a unit)
    bool main;     // which items are counted
    std::function<void(ReviewFixture&)> setUp;
    const char* bidder; // "clean", "changed" or "negative"
    int expected;
};
BIDREVIEW_PRINT_CASE_LABEL(DropCountCase);

// Any name other than "changed" or "negative" gives the clean bidder.
qint64 BidderOf(const ReviewFixture& f, const char* name)
{
    const QString which = QString::fromLatin1(name);
    return which == u"changed"_s    ? f.ids().changed
           : which == u"negative"_s ? f.ids().negative
                                    : f.ids().clean;
}

} // namespace

class MainItemsDropCountTest : public ::testing::TestWithParam<DropCountCase>
{
};

// The count of the bidder's items at or beyond the threshold, as the screens store it on TBR.
TEST_P(MainItemsDropCountTest, StoresTheBiddersCount)
{
    const DropCountCase& c = GetParam();
    ReviewFixture f;
    // With no setUp, the fixture is counted as built, as in the negative bidder's case.
    if (c.setUp)
        c.setUp(f);
    const qint64 bidder = BidderOf(f, c.bidder);
    QString counter;
    // measures picks the function and main picks the counter: zy* columns for main items, hlx* for
    // the others.
    if (c.measures) {
        review::CountDroppedMeasureItems(f.db(), f.context(), c.main);
        counter = c.main ? u"zycsxmCount"_s : u"hlxcsxmCount"_s;
    } else {
        review::CountDroppedBillItems(f.db(), f.context(), c.main);
        counter = c.main ? u"zyfbfxCount"_s : u"hlxfbfxCount"_s;
    }
    EXPECT_EQ(f.tbr(bidder, counter).toInt(), c.expected);
}

// Worked numbers: 挖一般土方 at 20 with a 15 % threshold puts the threshold price at 17, which counts,
// while 17.01 does not. 综合脚手架 at 10 with 20 % gives 8, which counts, while 8.01 does not. The
// negative bidder's -20 is 200 % below.
INSTANTIATE_TEST_SUITE_P(
    MainItems, MainItemsDropCountTest,
    ::testing::Values(
        // Bill items, threshold 主要项目下降比例 15 %.
        DropCountCase{"bill item exactly at the threshold is counted", false, true,
                      [](ReviewFixture& f) { PriceCleanItem(f, u"FBFX"_s, u"挖一般土方"_s, 17); }, "clean",
                      1},
        DropCountCase{"bill item at the threshold by a price that computes a hair below it is counted", false,
                      true,
                      [](ReviewFixture& f) {
                          // At a control price of 16.4, 16.4 x 0.85 = 13.94 sits exactly at 15 %
                          // on paper, and it must count even though the computed ratio falls a
                          // hair short.
                          f.db().execute(u"UPDATE FBFX SET ZHDJ=16.4 WHERE TBRID=?1 AND XMMC='挖一般土方'"_s,
                                         {f.ids().control});
                          PriceCleanItem(f, u"FBFX"_s, u"挖一般土方"_s, 13.94);
                      },
                      "clean", 1},
        DropCountCase{"bill item just short of the threshold is not counted", false, true,
                      [](ReviewFixture& f) { PriceCleanItem(f, u"FBFX"_s, u"挖一般土方"_s, 17.01); }, "clean",
                      0},
        DropCountCase{"main bill item the bidder did not price is not counted", false, true,
                      [](ReviewFixture& f) { MarkMain(f, u"FBFX"_s, u"砖基础"_s); }, "changed", 0},
        DropCountCase{"two bidder bill items on one main item count twice", false, true,
                      [](ReviewFixture& f) { AddSecondLinkedItem(f, u"FBFX"_s, u"挖一般土方"_s, 10); },
                      "clean", 2},
        DropCountCase{"negative price on a main bill item is counted", false, true, {}, "negative", 1},
        DropCountCase{"other bill items count against 合理项目下降比例", false, false,
                      [](ReviewFixture& f) { PriceCleanItem(f, u"FBFX"_s, u"平整场地"_s, 4); }, "clean", 1},
        DropCountCase{"a main item does not count among the other items", false, false,
                      [](ReviewFixture& f) { PriceCleanItem(f, u"FBFX"_s, u"挖一般土方"_s, 10); }, "clean",
                      0},
        // Measure items, threshold 主要措施项目下降比例 20 %.
        DropCountCase{"measure item exactly at the threshold is counted", true, true,
                      [](ReviewFixture& f) { PriceCleanItem(f, u"DECS"_s, u"综合脚手架"_s, 8); }, "clean", 1},
        DropCountCase{"measure item just short of the threshold is not counted", true, true,
                      [](ReviewFixture& f) { PriceCleanItem(f, u"DECS"_s, u"综合脚手架"_s, 8.01); }, "clean",
                      0},
        DropCountCase{"main measure item the bidder did not price is not counted", true, true,
                      [](ReviewFixture& f) { MarkMain(f, u"DECS"_s, u"垂直运输"_s); }, "changed", 0},
        DropCountCase{"two bidder measure items on one main item count twice", true, true,
                      [](ReviewFixture& f) { AddSecondLinkedItem(f, u"DECS"_s, u"综合脚手架"_s, 5); },
                      "clean", 2}),
    bidreview::test::NameFromLabel());

// Under the comprehensive method every bidder is counted, whatever its rejection code.
TEST(MainItemsDropCount, ComprehensiveMethodCountsRejectedBidders)
{
    ReviewFixture f;
    f.db().execute(u"UPDATE TBR SET FBLX=10 WHERE TBRID=?1"_s, {f.ids().negative});
    review::ReviewContext context = f.context();
    // Only the context's method changes, and despite FBLX 10 the negative bidder's main 挖一般土方 is
    // counted.
    context.method = 1;
    review::CountDroppedBillItems(f.db(), context, true);
    EXPECT_EQ(f.tbr(f.ids().negative, u"zyfbfxCount"_s).toInt(), 1);
}

// The screen's list keeps a main item the bidder did not price, with empty bidder values, and drops it
// under "显示问题清单"; the list of the re-link dialog keeps only rows with a bidder item.
TEST(MainItemsLists, UnpricedMainItemStaysListedUntilProblemsOnly)
{
    ReviewFixture f;
    MarkMain(f, u"FBFX"_s, u"砖基础"_s);
    // std::nullopt applies no threshold, so the changed bidder's list keeps 砖基础 with a null TQDID
    // and the text 较正编号... in JZBH.
    const review::BoundSql all = review::MainBillItemsQuery(f.context(), f.ids().changed, {}, std::nullopt);
    store::RowSet rows = f.db().query(all.sql, all.params);
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.valueAt(1, u"XMMC"_s).toString(), u"砖基础"_s);
    EXPECT_TRUE(rows.valueAt(1, u"TQDID"_s).isNull());
    EXPECT_EQ(rows.valueAt(1, u"JZBH"_s).toString(), u"较正编号..."_s);

    // With a threshold of 15.0, only the negative bidder's item priced down that far stays listed.
    const review::BoundSql problems = review::MainBillItemsQuery(f.context(), f.ids().negative, {}, 15.0);
    rows = f.db().query(problems.sql, problems.params);
    ASSERT_EQ(rows.count(), 1) << "丙's 挖一般土方 at -20 is 200 % below; its 砖基础 is not below";
    EXPECT_EQ(rows.valueAt(0, u"XMMC"_s).toString(), u"挖一般土方"_s);

    // The re-link list for the control's division 砌筑工程 is empty for the changed bidder, which has
    // no item under its main 砖基础.
    const qint64 division = f.key(u"FB"_s, f.ids().control, u"砌筑工程"_s);
    const review::BoundSql relink =
        review::MainBillItemRelinkQuery(f.context(), f.ids().changed, {}, std::nullopt, division);
    EXPECT_EQ(f.db().query(relink.sql, relink.params).count(), 0);
}

// Measure items: two bidder rows on a main item give two rows; without a bidder the main items are
// listed with empty bidder values.
TEST(MainItemsLists, MeasureItemsOneRowPerBidderItem)
{
    ReviewFixture f;
    AddSecondLinkedItem(f, u"DECS"_s, u"综合脚手架"_s, 5);
    // Both copies of 综合脚手架 priced at 5 show against the control's single CSID: (10 - 5) / 10 = 50
    // %, beyond the 20.0 threshold.
    const review::BoundSql query = review::MainMeasureItemsQuery(f.context(), f.ids().clean, {}, 20.0);
    store::RowSet rows = f.db().query(query.sql, query.params);
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.valueAt(0, u"Y.CSID"_s), rows.valueAt(1, u"Y.CSID"_s));
    EXPECT_DOUBLE_EQ(rows.valueAt(0, u"T.BFB"_s).toDouble(), 50.0);

    // Bidder 0 gives the control's main items alone, one row here, with null bidder columns.
    const review::BoundSql none = review::MainMeasureItemsQuery(f.context(), 0, {}, std::nullopt);
    rows = f.db().query(none.sql, none.params);
    ASSERT_EQ(rows.count(), 1);
    EXPECT_TRUE(rows.valueAt(0, u"T.CSID"_s).isNull());
}
