/*
 * Checks that the deviation percentage, the deviation as a share of the control price, comes out
 * the same from DeviationPercent in code and from the BFB column of the grid query. It also checks
 * that the grid lists only the bidders of its stage.
 */
#include "review/deviation/DeviationPercent.h"
#include "ParamNames.h"
#include "review/ReviewFixture.h"
#include "review/deviation/DeviationLists.h"
#include "store/RowSet.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace Qt::StringLiterals;

namespace {

struct PercentCase
{
    const char* label;
    double deviation; // XMCSPCJE + QTPCJE
    double control;   // P
    double percent;
    bool beyondLimit;
};
BIDREVIEW_PRINT_CASE_LABEL(PercentCase);

class DeviationPercent : public ::testing::TestWithParam<PercentCase>
{
};

// The grid computes it in its query, the engine in code: both agree.
TEST_P(DeviationPercent, IsTheShareOfTheControlPriceInTheGridAndInCode)
{
    const PercentCase& c = GetParam();
    // Worked numbers: 2000 / 100000 x 100 = 2 is not beyond the limit, while 2.01 is. A control
    // price of 0 is taken as 1, so a deviation of 3 gives 300.
    EXPECT_DOUBLE_EQ(review::DeviationPercent(c.deviation, c.control), c.percent);
    EXPECT_EQ(review::IsDeviationBeyondLimit(review::DeviationPercent(c.deviation, c.control)),
              c.beyondLimit);

    reviewtest::ReviewFixture f;
    f.db().execute(u"UPDATE TBR SET GCZJ=?1 WHERE TBRID=?2"_s, {c.control, f.ids().control});
    // The deviation is split into deviation - 1 in XMCSPCJE plus 1 in QTPCJE, so BFB only matches
    // if the query adds both columns.
    f.db().execute(u"UPDATE TBR SET XMCSPCJE=?1, QTPCJE=?2 WHERE TBRID=?3"_s,
                   {c.deviation - 1, 1.0, f.ids().clean});
    const review::BoundSql query = review::DeviationGridQuery(0);
    const store::RowSet rows = f.db().query(query.sql, query.params);
    // The clean bidder is the first of the three rows and is the one checked.
    ASSERT_EQ(rows.count(), 3);
    EXPECT_DOUBLE_EQ(rows.valueAt(0, u"BFB"_s).toDouble(), c.percent);
    EXPECT_EQ(rows.valueAt(0, u"setfb"_s).toString(), u"设为废标"_s);
}

INSTANTIATE_TEST_SUITE_P(Review, DeviationPercent,
                         ::testing::Values(PercentCase{"exactly 2 percent is within", 2000, 100000, 2, false},
                                           PercentCase{"2.01 percent is beyond", 2010, 100000, 2.01, true},
                                           PercentCase{"a control price of 0 counts as 1", 3, 0, 300, true}),
                         test::NameFromLabel{});

TEST(DeviationGrid, ListsOnlyBiddersInReviewOrRejectedAtThisStage)
{
    reviewtest::ReviewFixture f;
    // FBLX 16 takes the changed bidder off the grid while FBLX 17 keeps the negative one, leaving
    // clean and negative in that order.
    f.db().execute(u"UPDATE TBR SET FBLX=16 WHERE TBRID=?1"_s, {f.ids().changed});
    f.db().execute(u"UPDATE TBR SET FBLX=17 WHERE TBRID=?1"_s, {f.ids().negative});
    const review::BoundSql query = review::DeviationGridQuery(0);
    const store::RowSet rows = f.db().query(query.sql, query.params);
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.valueAt(0, u"TBRID"_s).toLongLong(), f.ids().clean);
    EXPECT_EQ(rows.valueAt(1, u"TBRID"_s).toLongLong(), f.ids().negative);
}

} // namespace
