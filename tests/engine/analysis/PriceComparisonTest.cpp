/*
 * Drives ComparePrices through ReviewFixture's database. Each comparison first rewrites the three
 * bidders' totals, so the columns run 乙, 丙, 甲. It then reads back rows, per-bidder prices, keys,
 * statistics and unlinked rows. The tests cover the bill items, measure items and materials
 * tables, the filter's main-only, cv, z and division options, and an empty result when the context
 * has no control price. RowNamed looks rows up by name and throws when one is missing, so a
 * missing row fails with its name.
 */
#include "analysis/PriceComparison.h"
#include "ParamNames.h"
#include "review/ReviewFixture.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::reviewtest;
using analysis::ComparisonTable;

namespace {

// 乙 bids least, then 丙, then 甲: the columns follow the totals, not the registration.
void SetTotals(ReviewFixture& f)
{
    // The column checks below show changed is 乙, negative is 丙 and clean is 甲. The lowest total,
    // 100000, takes the first column.
    const QList<std::pair<qint64, double>> totals{
        {f.ids().clean, 300000}, {f.ids().changed, 100000}, {f.ids().negative, 200000}};
    for (const auto& [bidder, total] : totals)
        f.db().execute(QStringLiteral("UPDATE TBR SET GCZJ=?1 WHERE TBRID=?2"), {total, bidder});
}

// Totals are rewritten before every comparison because the column order depends on them; repeating
// it writes the same values again.
analysis::PriceComparison Compare(ReviewFixture& f, const analysis::ComparisonFilter& filter)
{
    SetTotals(f);
    return analysis::ComparePrices(f.db(), f.context(), filter);
}

// Returns the first row with that name; throwing instead of returning lets a missing row fail the
// test with its name.
const analysis::ComparisonRow& RowNamed(const analysis::PriceComparison& comparison, const QString& name)
{
    for (const analysis::ComparisonRow& row : comparison.rows)
        if (row.name == name)
            return row;
    throw std::runtime_error("no row " + name.toStdString());
}

TEST(PriceComparison, PlacesEveryBiddersPriceInItsColumnCheapestBidderFirst)
{
    ReviewFixture f;
    const analysis::PriceComparison comparison = Compare(f, {});
    QStringList bidders;
    for (const analysis::ComparisonBidder& bidder : comparison.bidders)
        bidders << bidder.name;
    EXPECT_EQ(bidders, (QStringList{QStringLiteral("投标人乙"), QStringLiteral("投标人丙"),
                                    QStringLiteral("投标人甲")}));

    const analysis::ComparisonRow& dug = RowNamed(comparison, QStringLiteral("挖一般土方"));
    EXPECT_EQ(dug.code, QStringLiteral("010101002001"));
    EXPECT_EQ(dug.unit, QStringLiteral("m3"));
    EXPECT_TRUE(dug.main);
    EXPECT_EQ(dug.control, 20.0);
    // With columns 乙, 丙, 甲 the −20 is 丙's price. Sorted it is −20, 20, 20, so the median is 20.
    EXPECT_EQ(dug.prices, (QList<std::optional<double>>{20.0, -20.0, 20.0}));
    EXPECT_EQ(dug.bidderKeys.at(1),
              f.key(QStringLiteral("FBFX"), f.ids().negative, QStringLiteral("挖一般土方")));
    EXPECT_EQ(dug.stats.min, -20);
    EXPECT_EQ(dug.stats.max, 20);
    EXPECT_EQ(dug.stats.median, 20);

    const analysis::ComparisonRow& brick = RowNamed(comparison, QStringLiteral("砖基础"));
    EXPECT_FALSE(brick.prices.at(0)) << "乙 left the item out";
    // A bidder without the item has an empty price and a key of 0, and is left out of the count: 2
    // of 3.
    EXPECT_EQ(brick.bidderKeys.at(0), 0);
    EXPECT_EQ(brick.stats.count, 2);
}

TEST(PriceComparison, ShowsTheFirstOfTwoResourcesLinkedToOneControlResource)
{
    ReviewFixture f;
    analysis::ComparisonFilter filter;
    filter.table = ComparisonTable::Materials;
    const analysis::PriceComparison comparison = Compare(f, filter);
    const analysis::ComparisonRow& sand = RowNamed(comparison, QStringLiteral("中砂"));
    // 丙 has 中砂 at 100 and a second row at 80, both linked by code.
    EXPECT_EQ(sand.prices, (QList<std::optional<double>>{85.01, 100.0, 100.0}));
    const analysis::ComparisonRow& crane = RowNamed(comparison, QStringLiteral("塔式起重机"));
    // 乙's column holds no linked price for the crane, while 丙 and 甲 hold 800 and 1000.
    EXPECT_EQ(crane.prices, (QList<std::optional<double>>{std::nullopt, 800.0, 1000.0}));
}

TEST(PriceComparison, ListsEachBiddersUnlinkedRows)
{
    ReviewFixture f;
    analysis::ComparisonFilter filter;
    QStringList names;
    // Each table is compared on its own. Every unlinked row must belong to 乙, and the loop order
    // puts the bill's 挖沟槽土方 before the measure items' 垂直运输费.
    for (const ComparisonTable table : {ComparisonTable::BillItems, ComparisonTable::MeasureItems}) {
        filter.table = table;
        for (const analysis::UnlinkedRow& row : Compare(f, filter).unlinked) {
            EXPECT_EQ(row.bidder, f.ids().changed);
            names << row.name;
        }
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("挖沟槽土方"), QStringLiteral("垂直运输费")}));

    filter.table = ComparisonTable::BillItems;
    // The division is named by the control price's FB key; narrowing to it drops unlinked rows
    // from other divisions as well.
    filter.node = {review::NodeLevel::Division,
                   f.key(QStringLiteral("FB"), f.ids().control, QStringLiteral("砌筑工程"))};
    EXPECT_TRUE(Compare(f, filter).unlinked.isEmpty()) << "挖沟槽土方 belongs to 土石方工程";
}

TEST(PriceComparison, IsEmptyWithoutAControlPrice)
{
    ReviewFixture f;
    // A default-constructed ReviewContext has no control price, so both rows and unlinked rows
    // come back empty.
    const analysis::PriceComparison comparison = analysis::ComparePrices(f.db(), review::ReviewContext{}, {});
    EXPECT_TRUE(comparison.rows.isEmpty());
    EXPECT_TRUE(comparison.unlinked.isEmpty());
}

// One filter setting and the row names it should leave, in order; masonryOnly narrows to the 砌筑工程
// division.
struct FilterCase
{
    const char* label;
    ComparisonTable table;
    bool mainOnly;
    std::optional<double> cv;
    std::optional<double> z;
    bool masonryOnly;
    QStringList names;
};
BIDREVIEW_PRINT_CASE_LABEL(FilterCase);

class ComparisonRowsOf : public ::testing::TestWithParam<FilterCase>
{
};

// 挖一般土方 is priced 20, −20, 20: cv √355.6/6.67 = 2.83, and 甲's (and 乙's) Z against 20 and −20
// is 1; every other row is priced alike by all who priced it.
TEST_P(ComparisonRowsOf, KeepsTheRowsTheFilterAsksFor)
{
    ReviewFixture f;
    const FilterCase& c = GetParam();
    analysis::ComparisonFilter filter;
    filter.table = c.table;
    filter.mainOnly = c.mainOnly;
    filter.cvThreshold = c.cv;
    filter.zThreshold = c.z;
    if (c.masonryOnly)
        filter.node = {review::NodeLevel::Division,
                       f.key(QStringLiteral("FB"), f.ids().control, QStringLiteral("砌筑工程"))};
    QStringList names;
    for (const analysis::ComparisonRow& row : Compare(f, filter).rows)
        names << row.name;
    EXPECT_EQ(names, c.names);
}

const QString kLevel = QStringLiteral("平整场地");
const QString kDug = QStringLiteral("挖一般土方");
const QString kNote = QStringLiteral("其他说明");
const QString kBrick = QStringLiteral("砖基础");

// 挖一般土方's Z of 1 passes 0.5 but not 1.5. With cv 10 its cv of 2.83 fails, yet z 0.5 still keeps
// it, so meeting either threshold is enough.
INSTANTIATE_TEST_SUITE_P(
    Analysis, ComparisonRowsOf,
    ::testing::Values(
        FilterCase{"every control row of the bill in key order",
                   ComparisonTable::BillItems,
                   false,
                   std::nullopt,
                   std::nullopt,
                   false,
                   {kLevel, kDug, kNote, kBrick}},
        FilterCase{
            "main items only", ComparisonTable::BillItems, true, std::nullopt, std::nullopt, false, {kDug}},
        FilterCase{
            "cv beyond the threshold", ComparisonTable::BillItems, false, 0.5, std::nullopt, false, {kDug}},
        FilterCase{"some z beyond the threshold",
                   ComparisonTable::BillItems,
                   false,
                   std::nullopt,
                   0.5,
                   false,
                   {kDug}},
        FilterCase{
            "no z beyond the threshold", ComparisonTable::BillItems, false, std::nullopt, 1.5, false, {}},
        FilterCase{
            "either threshold keeps a row", ComparisonTable::BillItems, false, 10.0, 0.5, false, {kDug}},
        FilterCase{
            "one division", ComparisonTable::BillItems, false, std::nullopt, std::nullopt, true, {kBrick}},
        FilterCase{"measure items",
                   ComparisonTable::MeasureItems,
                   false,
                   std::nullopt,
                   std::nullopt,
                   false,
                   {QStringLiteral("综合脚手架"), QStringLiteral("垂直运输")}},
        FilterCase{"main materials",
                   ComparisonTable::Materials,
                   true,
                   std::nullopt,
                   std::nullopt,
                   false,
                   {QStringLiteral("普通硅酸盐水泥"), QStringLiteral("中砂"), QStringLiteral("塔式起重机"),
                    QStringLiteral("热轧带肋钢筋")}}),
    test::NameFromLabel());

} // namespace
