/*
 * Tests the builders that write review conclusion texts into a bidder's TBR columns, and
 * RebuildConclusions, which writes them all and joins them into jl_bz. Each test builds a fresh
 * ReviewFixture, runs one builder or the full rebuild, and reads the text back with tbr. A text is
 * a header line followed by numbered entries "（n）、" that give the single project, unit project,
 * division and item, with every line ending in \r\n. The method in the context decides which texts
 * the join includes, and ClearConclusions empties only some of the columns.
 */
#include "ParamNames.h"
#include "reports/conclusions/BillDifferenceText.h"
#include "reports/conclusions/ClearConclusions.h"
#include "reports/conclusions/MainItemText.h"
#include "reports/conclusions/MaterialDropText.h"
#include "reports/conclusions/RebuildConclusions.h"
#include "reports/conclusions/SumNonCompetitiveFees.h"
#include "reports/conclusions/UnreasonableItemText.h"
#include "review/ReviewFixture.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::reviewtest;
using namespace Qt::StringLiterals;

namespace {

// The twelve text columns that a bidder without findings must leave empty after a rebuild.
const QStringList kTextColumns{u"xgxm_bz"_s,   u"xgsl_bz"_s,    u"bjfs_bz"_s,    u"bkjzf_bz"_s,
                               u"gfsj_bz"_s,   u"qtxm_bz"_s,    u"zycl_bz"_s,    u"zyfbfx_bz"_s,
                               u"zycsxm_bz"_s, u"hlxfbfx_bz"_s, u"hlxcsxm_bz"_s, u"jl_bz"_s};

TEST(ConclusionTexts, ABidderWithoutFindingsGetsEmptyTexts)
{
    ReviewFixture f;
    reports::RebuildConclusions(f.db(), f.context());
    for (const QString& column : kTextColumns)
        EXPECT_EQ(f.tbr(f.ids().clean, column).toString(), QString()) << column.toStdString();
    // bjfs_jl is filled even without findings: it states that there are no negative prices.
    EXPECT_EQ(f.tbr(f.ids().clean, u"bjfs_jl"_s).toString(), u"无负数报价"_s);
}

TEST(ConclusionTexts, BillDifferencesAreNumberedPerSectionWithABlankLineBetweenSections)
{
    ReviewFixture f;
    // A quote in a name is stored as it is.
    f.db().execute(u"UPDATE FBFX SET XMMC=?1 WHERE TBRID=?2 AND XMMC='挖沟槽土方'"_s,
                   {u"挖'沟槽\"土方"_s, f.ids().changed});
    // For the changed bidder: the features of 挖一般土方 go from 2m to 3m, 挖沟槽土方 is extra and 砖基础 is
    // missing. The missing 其他说明, which has no code or unit, is not listed.
    reports::RebuildConclusions(f.db(), f.context());
    EXPECT_EQ(f.tbr(f.ids().changed, u"xgxm_bz"_s).toString(),
              u"修改项目特征：\r\n"
              "（1）、综合楼->建筑工程->土石方工程->010101002001  挖一般土方 的项目特征为 1.挖土深度:3m "
              "单位为 m3\r\n"
              "\r\n"
              "分部分项清单多项：\r\n"
              "（1）、综合楼->建筑工程->土石方工程->010101003001  挖'沟槽\"土方\r\n"
              "\r\n"
              "分部分项清单漏项：\r\n"
              "（1）、综合楼->建筑工程->砌筑工程->010401001001  砖基础\r\n"_s);
    // The quantity of 平整场地 went from 100 to 120.
    EXPECT_EQ(
        f.tbr(f.ids().changed, u"xgsl_bz"_s).toString(),
        u"修改数量：\r\n（1）、综合楼->建筑工程->土石方工程->010101001001   平整场地 修改数量 100 为 120\r\n"_s);
    // Fees and tax are two groups, each numbered from 1.
    EXPECT_EQ(f.tbr(f.ids().negative, u"gfsj_bz"_s).toString(),
              u"规费、税金与控制价不符合：\r\n（1）、综合楼->建筑工程社会保险费 为 2.5 不符合控制价 3\r\n"
              "（1）、综合楼->建筑工程税金 为 3 不符合控制价 9\r\n"_s);
    // For the negative bidder, only wrong rates appear: 社会保险费 2.5 against 3 and tax 3 against 9.
    // Of its other items, only 暂列金额 (8000 against 10000) appears; the extra 计日工 and the changed
    // 总承包服务费 are not in these texts.
    EXPECT_EQ(f.tbr(f.ids().negative, u"qtxm_bz"_s).toString(),
              u"暂列金额不符：\r\n（1）、综合楼->建筑工程暂列金额 为 8000 低于控制价 10000\r\n"_s);
}

TEST(ConclusionTexts, OnlyUnlinkedDivisionsStartWithoutABlankLine)
{
    ReviewFixture f;
    // DYID=0 unlinks the clean bidder's 砌筑工程 from the control's division. The text then holds only
    // the unmatched section, with no missing-item entry for 砖基础.
    f.db().execute(u"UPDATE FB SET DYID=0 WHERE TBRID=?1 AND FBMC='砌筑工程'"_s, {f.ids().clean});
    // BuildBillDifferenceText rewrites xgxm_bz for this one bidder without touching the other
    // texts.
    reports::BuildBillDifferenceText(f.db(), f.context(), f.ids().clean);
    EXPECT_EQ(f.tbr(f.ids().clean, u"xgxm_bz"_s).toString(),
              u"投标人分项工程未匹配：\r\n（1）、综合楼->建筑工程->砌筑工程\r\n"_s);
}

TEST(ConclusionTexts, MaterialsAtTheThresholdAreConcludedUnderTheThresholdInForce)
{
    ReviewFixture f;
    review::ReviewContext context = f.context();
    // At the default threshold, (16.4 - 13.94) / 16.4 = 15.00 %, so 水泥 is listed. 中砂 at 85.01 is
    // only 14.99 % below and is left out, and 热轧带肋钢筋 has a control price of 0 and is not listed.
    reports::BuildMaterialDropText(f.db(), context, f.ids().changed);
    // 13.94 against 16.40 is exactly 15 %.
    EXPECT_EQ(
        f.tbr(f.ids().changed, u"zycl_bz"_s).toString(),
        u"主要材料下降超过15%：\r\n（1）、综合楼->建筑工程 材料 040101001 普通硅酸盐水泥 t 单价为 13.94 "
        "低于控制价 16.4 比例 15.00%\r\n"_s);
    // Lowering the threshold to 12.5 % brings 中砂 in as the second entry, and the header then
    // prints 12.5.
    context.parameters.mainMaterialDropPercent = 12.5;
    reports::BuildMaterialDropText(f.db(), context, f.ids().changed);
    const QString text = f.tbr(f.ids().changed, u"zycl_bz"_s).toString();
    EXPECT_TRUE(text.startsWith(u"主要材料下降超过12.5%：\r\n"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"（2）、综合楼->建筑工程 材料 040301001 中砂"_s)) << text.toStdString();
}

TEST(ConclusionTexts, MainItemsAtTheThresholdAreConcludedWithABlankLineBetweenLines)
{
    ReviewFixture f;
    const qint64 bidder = f.ids().clean;
    // BFB is stored here rather than computed. Both 20 to 17 (15 %) and, once 平整场地 is a main item
    // of the control, 5 to 4 (20 %) reach the threshold.
    f.db().execute(u"UPDATE FBFX SET ZHDJ=17, BFB=15 WHERE TBRID=?1 AND XMMC='挖一般土方'"_s, {bidder});
    f.db().execute(u"UPDATE FBFX SET iszyxm=1 WHERE TBRID=?1 AND XMMC='平整场地'"_s, {f.ids().control});
    f.db().execute(u"UPDATE FBFX SET ZHDJ=4, BFB=20 WHERE TBRID=?1 AND XMMC='平整场地'"_s, {bidder});
    // 平整场地 comes first, and a blank line separates the entries.
    reports::BuildMainItemText(f.db(), f.context(), review::ItemTable::BillItems, bidder);
    EXPECT_EQ(
        f.tbr(bidder, u"zyfbfx_bz"_s).toString(),
        u"主要分部分项：\r\n"
        "（1）、综合楼->建筑工程->土石方工程->010101001001   平整场地 报价 4 低于控制价 5 的 20.00%\r\n"
        "\r\n"
        "（2）、综合楼->建筑工程->土石方工程->010101002001   挖一般土方 报价 17 低于控制价 20 的 15.00%\r\n"_s);
}

TEST(ConclusionTexts, UnreasonablePricesNameTheControlPriceOnlyForItemsThatAreNotMain)
{
    ReviewFixture f;
    const qint64 bidder = f.ids().clean;
    // Both rows are flagged isBHLBJ. The fixture marks 综合脚手架 as a main item of the control, but
    // not 平整场地.
    f.db().execute(u"UPDATE FBFX SET ZHDJ=4, BFB=20, isBHLBJ=1 WHERE TBRID=?1 AND XMMC='平整场地'"_s,
                   {bidder});
    f.db().execute(u"UPDATE DECS SET ZHDJ=8, BFB=20, isBHLBJ=1 WHERE TBRID=?1 AND XMMC='综合脚手架'"_s,
                   {bidder});
    reports::BuildUnreasonableItemText(f.db(), f.context(), review::ItemTable::BillItems, bidder);
    reports::BuildUnreasonableItemText(f.db(), f.context(), review::ItemTable::MeasureItems, bidder);
    EXPECT_EQ(
        f.tbr(bidder, u"hlxfbfx_bz"_s).toString(),
        u"分部分项不合理报价：\r\n"
        "（1）、综合楼->建筑工程->土石方工程->010101001001   平整场地 报价 4 低于控制价 5 的 20.00%\r\n"_s);
    // The control price of the main measure item is left blank, which leaves two spaces before 的.
    EXPECT_EQ(
        f.tbr(bidder, u"hlxcsxm_bz"_s).toString(),
        u"措施项目不合理报价：\r\n"
        "（1）、综合楼->建筑工程->土石方工程->011701001001   综合脚手架 报价 8 低于控制价  的 20.00%\r\n"_s);
}

// One run of the join: the method number, and whether the main-item and main-material texts are
// expected in jl_bz.
struct MethodCase
{
    const char* label;
    int method;
    bool priceLevelTexts;
};
BIDREVIEW_PRINT_CASE_LABEL(MethodCase);

class ConclusionJoin : public ::testing::TestWithParam<MethodCase>
{
};

TEST_P(ConclusionJoin, JoinsTheTextsOfTheMethodInOrder)
{
    ReviewFixture f;
    review::ReviewContext context = f.context();
    context.method = GetParam().method;
    reports::RebuildConclusions(f.db(), context);
    const QString joined = f.tbr(f.ids().negative, u"jl_bz"_s).toString();
    // bkjzf_bz is followed by a single \r\n before the fee section, while the 报价负数 section is
    // preceded by a blank line.
    EXPECT_TRUE(joined.startsWith(f.tbr(f.ids().negative, u"bkjzf_bz"_s).toString() + u"\r\n规费、税金"_s))
        << joined.toStdString();
    EXPECT_TRUE(joined.contains(u"\r\n\r\n报价负数：\r\n"_s));
    EXPECT_EQ(joined.contains(u"主要分部分项："_s), GetParam().priceLevelTexts);
    EXPECT_EQ(joined.contains(u"主要材料下降超过"_s), GetParam().priceLevelTexts);
}

// Method 0 includes the price-level texts in the join; method 1 leaves them out.
INSTANTIATE_TEST_SUITE_P(Methods, ConclusionJoin,
                         ::testing::Values(MethodCase{"lowest price", 0, true},
                                           MethodCase{"comprehensive", 1, false}),
                         test::NameFromLabel{});

TEST(ConclusionTexts, ClearingLeavesThePriceLevelTextsAndTheNegativeVerdict)
{
    ReviewFixture f;
    reports::RebuildConclusions(f.db(), f.context());
    // Clearing after a rebuild empties jl_bz and bjfs_bz, while zyfbfx_bz and the bjfs_jl verdict
    // stay.
    reports::ClearConclusions(f.db());
    EXPECT_EQ(f.tbr(f.ids().negative, u"jl_bz"_s).toString(), QString());
    EXPECT_EQ(f.tbr(f.ids().negative, u"bjfs_bz"_s).toString(), QString());
    EXPECT_FALSE(f.tbr(f.ids().negative, u"zyfbfx_bz"_s).toString().isEmpty());
    EXPECT_EQ(f.tbr(f.ids().negative, u"bjfs_jl"_s).toString(), u"有负数报价"_s);
}

TEST(ConclusionTexts, FeeTotalsAreZeroWithoutRowsExceptMachineryInspection)
{
    ReviewFixture f;
    // The totals come from the FLCS rows: 10000 × 2 % = 200 and 10000 × 1.5 % = 150 for the
    // control, and 10000 × 1.8 % = 180 for the negative bidder.
    reports::SumNonCompetitiveFees(f.db(), 0);
    EXPECT_DOUBLE_EQ(f.tbr(f.ids().control, u"wmsg"_s).toDouble(), 200);
    EXPECT_DOUBLE_EQ(f.tbr(f.ids().control, u"lsss"_s).toDouble(), 150);
    EXPECT_DOUBLE_EQ(f.tbr(f.ids().negative, u"wmsg"_s).toDouble(), 180);
    // hjbh has no matching row but is still set to 0.0, whereas jxsbjc stays null.
    EXPECT_EQ(f.tbr(f.ids().negative, u"hjbh"_s), QVariant(0.0));
    EXPECT_TRUE(f.tbr(f.ids().negative, u"jxsbjc"_s).isNull());
}

} // namespace
