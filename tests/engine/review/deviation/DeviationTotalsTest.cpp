/*
 * Checks ComputeDeviationTotals. It sums the marked PCJE deviations of a bidder's non-main FBFX
 * and DECS items into XMCSPCJE, and multiplies that sum plus QTPCJE by the coefficient into
 * BZJPCJE. The mark helper writes a deviation and its isBHLBJ flag onto one item, found by table,
 * owner and name.
 */
#include "review/deviation/DeviationTotals.h"
#include "review/ReviewFixture.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace Qt::StringLiterals;

namespace {

class DeviationTotals : public ::testing::Test
{
  protected:
    void mark(const QString& table, qint64 owner, const QString& name, double deviation, bool marked)
    {
        // FBFX rows are keyed by QDID and every other table by CSID.
        const QString key = table == u"FBFX"_s ? u"QDID"_s : u"CSID"_s;
        f.db().execute(u"UPDATE %1 SET PCJE=?1, isBHLBJ=?2 WHERE %2=?3"_s.arg(table, key),
                       {deviation, marked ? 1 : 0, f.key(table, owner, name)});
    }

    reviewtest::ReviewFixture f;
};

TEST_F(DeviationTotals, SumTheMarkedDeviationsOfNonMainItemsAndGiveTheRiskDeposit)
{
    const qint64 clean = f.ids().clean;
    mark(u"FBFX"_s, clean, u"平整场地"_s, 100, true);
    mark(u"DECS"_s, clean, u"垂直运输"_s, 30, true);
    // A price difference left by re-pairing in matching is no deviation.
    mark(u"FBFX"_s, clean, u"其他说明"_s, 50, false);
    // Main items are reviewed on their own screen.
    f.db().execute(u"UPDATE FBFX SET iszyxm=1 WHERE QDID=?1"_s,
                   {f.key(u"FBFX"_s, f.ids().control, u"砖基础"_s)});
    // The main flag is set on the control's item only, yet the clean bidder's 1000 on 砖基础 is still
    // left out: 100 + 30 = 130, without the unmarked 50.
    mark(u"FBFX"_s, clean, u"砖基础"_s, 1000, true);
    f.db().execute(u"UPDATE TBR SET QTPCJE=20 WHERE TBRID=?1"_s, {clean});

    review::ComputeDeviationTotals(f.db(), 5);
    EXPECT_DOUBLE_EQ(f.tbr(clean, u"XMCSPCJE"_s).toDouble(), 130);
    EXPECT_DOUBLE_EQ(f.tbr(clean, u"BZJPCJE"_s).toDouble(), 750)
        << "(130 + 20) x 5, the other deviation kept";
    EXPECT_DOUBLE_EQ(f.tbr(f.ids().changed, u"XMCSPCJE"_s).toDouble(), 0);
    EXPECT_TRUE(f.tbr(f.ids().control, u"XMCSPCJE"_s).isNull()) << "the control price has no deviation";
}

TEST_F(DeviationTotals, AreComputedForBiddersRejectedAtAnyStage)
{
    const qint64 changed = f.ids().changed;
    // FBLX 12 does not stop the totals: 40 x 2 = 80, with no other deviation added.
    f.db().execute(u"UPDATE TBR SET FBLX=12 WHERE TBRID=?1"_s, {changed});
    mark(u"FBFX"_s, changed, u"平整场地"_s, 40, true);
    review::ComputeDeviationTotals(f.db(), 2);
    EXPECT_DOUBLE_EQ(f.tbr(changed, u"XMCSPCJE"_s).toDouble(), 40);
    EXPECT_DOUBLE_EQ(f.tbr(changed, u"BZJPCJE"_s).toDouble(), 80);
}

} // namespace
