#include "review/noncompetitive/NonCompetitiveFeeText.h"
#include "core/EngineError.h"
#include "review/ReviewFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview;
using bidreview::reviewtest::ReviewFixture;

namespace {

review::ReviewContext ContextWith(const ReviewFixture& f, int type, int scope)
{
    review::ReviewContext context = f.context();
    context.parameters.nonCompetitiveFeeCompareType = type;
    context.parameters.nonCompetitiveFeeCompareScope = scope;
    return context;
}

} // namespace

// By amount over unit projects: one line per shortfall of the summed comparison, with the group
// caption; 乙, whose 临时设施费 is missing altogether, has no line and no count.
TEST(NonCompetitiveFeeText, ListsTheSummedShortfallsWithTheirGroup)
{
    ReviewFixture f;
    review::BuildNonCompetitiveFeeText(f.db(), ContextWith(f, 1, 2));
    EXPECT_EQ(f.tbr(f.ids().negative, u"bkjzf_bz"_s).toString(),
              u"文明施工、安全施工、临时设施、环境保护、大型机械设备检测：\r\n"
              "（1）、综合楼 --> 建筑工程 文明施工  180 低于控制价 200\r\n"_s);
    EXPECT_EQ(f.tbr(f.ids().negative, u"bkjzfErrorCount"_s).toInt(), 1);
    EXPECT_EQ(f.tbr(f.ids().changed, u"bkjzf_bz"_s).toString(), QString());
    EXPECT_EQ(f.tbr(f.ids().changed, u"bkjzfErrorCount"_s).toInt(), 0);
}

// By rate: the lines are the bidder's linked rows whose rate is below the partner's as they are now,
// competitive fees included, whatever page last rewrote the marks.
TEST(NonCompetitiveFeeText, ByRateListsTheRatesBelowTheControlPrice)
{
    ReviewFixture f;
    f.db().execute(u"UPDATE FLCS SET isLowBZ=iif(XMMC='临时设施费', 1, 0) WHERE TBRID=?1"_s,
                   {f.ids().negative});
    review::BuildNonCompetitiveFeeText(f.db(), ContextWith(f, 0, 0), f.ids().negative);
    EXPECT_EQ(f.tbr(f.ids().negative, u"bkjzf_bz"_s).toString(),
              u"文明施工、安全施工、临时设施、环境保护、大型机械设备检测：\r\n"
              "（1）、综合楼->建筑工程->土石方工程->文明施工费  1.8 低于控制价 2\r\n"
              "（2）、综合楼->建筑工程->土石方工程->夜间施工增加费  0.4 低于控制价 0.5\r\n"_s);
    EXPECT_EQ(f.tbr(f.ids().negative, u"bkjzfErrorCount"_s).toInt(), 2);
    EXPECT_TRUE(f.tbr(f.ids().clean, u"bkjzf_bz"_s).isNull()) << "only the bidder asked for";
}

// The radio groups store the comparison and build every conclusion under it; a value out of range
// changes nothing.
TEST(NonCompetitiveFeeText, ChangingTheComparisonStoresItAndBuildsEveryText)
{
    ReviewFixture f;
    review::ReviewContext context = f.context();
    review::ChangeFeeComparison(f.db(), context, 0, 2);
    EXPECT_EQ(context.parameters.nonCompetitiveFeeCompareType, 0);
    EXPECT_EQ(context.parameters.nonCompetitiveFeeCompareScope, 2);
    EXPECT_EQ(f.db().scalar(u"SELECT value FROM Config WHERE mc='不可竞争费比较范围'"_s).toString(), u"2"_s);
    EXPECT_EQ(f.tbr(f.ids().negative, u"bkjzfErrorCount"_s).toInt(), 2);

    EXPECT_THROW(review::ChangeFeeComparison(f.db(), context, 1, 3), core::EngineError);
    EXPECT_EQ(context.parameters.nonCompetitiveFeeCompareType, 0);
    EXPECT_EQ(f.db().scalar(u"SELECT value FROM Config WHERE mc='不可竞争费比较类型'"_s).toString(), u"0"_s);
}
