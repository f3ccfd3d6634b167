/*
 * Checks the negative-price conclusion that BuildNegativePriceText writes into TBR: the listing
 * bjfs_bz, the verdict bjfs_jl and a count per table. Numbering restarts at (1) for each table,
 * and all tables share one heading line.
 */
#include "review/negative/NegativePriceText.h"
#include "review/ReviewFixture.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::reviewtest;

namespace {

TEST(NegativePriceText, NumbersEachTableFromOneUnderOneHeading)
{
    ReviewFixture f;
    const qint64 bidder = f.ids().negative;
    // Makes 平整场地 negative for 丙, giving two negative bill items and one negative measure item, so
    // the counts expected are 2 and 1.
    f.db().execute(QStringLiteral("UPDATE FBFX SET ZHDJ=-5, isFS=1 WHERE TBRID=?1 AND XMMC='平整场地'"),
                   {bidder});
    review::BuildNegativePriceText(f.db(), 0);
    EXPECT_EQ(
        f.tbr(bidder, QStringLiteral("bjfs_bz")).toString(),
        QStringLiteral("报价负数：\r\n"
                       "（1）、综合楼->建筑工程->土石方工程->010101001001  平整场地 的单价为 -5\r\n"
                       "（2）、综合楼->建筑工程->土石方工程->010101002001  挖一般土方 的单价为 -20\r\n"
                       "（1）、综合楼->建筑工程->土石方工程->011701001001  综合脚手架 的单价为 -10\r\n"));
    EXPECT_EQ(f.tbr(bidder, QStringLiteral("bjfs_jl")).toString(), QStringLiteral("有负数报价"));
    EXPECT_EQ(f.tbr(bidder, QStringLiteral("FBFXbjfsCount")).toInt(), 2);
    EXPECT_EQ(f.tbr(bidder, QStringLiteral("CSXMbjfsCount")).toInt(), 1);
}

TEST(NegativePriceText, BidderWithoutNegativePricesGetsAnEmptyText)
{
    ReviewFixture f;
    // Building for the clean bidder alone leaves 丙's verdict null, so other bidders are untouched.
    review::BuildNegativePriceText(f.db(), 0, f.ids().clean);
    EXPECT_EQ(f.tbr(f.ids().clean, QStringLiteral("bjfs_bz")).toString(), QString());
    EXPECT_EQ(f.tbr(f.ids().clean, QStringLiteral("bjfs_jl")).toString(), QStringLiteral("无负数报价"));
    EXPECT_EQ(f.tbr(f.ids().clean, QStringLiteral("FBFXbjfsCount")).toInt(), 0);
    EXPECT_TRUE(f.tbr(f.ids().negative, QStringLiteral("bjfs_jl")).isNull());
}

} // namespace
