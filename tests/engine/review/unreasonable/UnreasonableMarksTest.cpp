/*
 * Tests the marking of unreasonably low bill-item prices for a bidder against the control price.
 * Priced sets up one control row and one bidder row and carries its own review context, then reads
 * back the stored mark and deviation. The cases cover the bulk command, the per-row tick,
 * unmarking, marking every bidder, asking before re-marking, and ticking a control item that the
 * bidder lacks. Each case builds a fresh Priced, so no database state is shared between cases.
 */
#include "review/unreasonable/UnreasonableMarks.h"
#include "ParamNames.h"
#include "core/EngineError.h"
#include "core/ScriptedPrompter.h"
#include "review/ReviewFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview;
using bidreview::reviewtest::ReviewFixture;

namespace {

// 平整场地 of the control price at HJ 1000 and 投标人甲's at `amount` with the drop `drop` (k = 20).
struct Priced
{
    // Sets the control row's HJ to 1000 and the bidder row's HJ and BFB to the given values. With
    // k = 20 the reduced control amount is 1000 × (1 − 20/100) = 800, and the expected deviations
    // below are 800 minus the bidder amount.
    explicit Priced(double amount, double drop)
    {
        // Both keys are QDIDs of the same named bill item, one from the control price and one from
        // the clean bidder. The updates below address rows by these keys.
        control = f.key(u"FBFX"_s, f.ids().control, u"平整场地"_s);
        item = f.key(u"FBFX"_s, f.ids().clean, u"平整场地"_s);
        f.db().execute(u"UPDATE FBFX SET HJ=1000 WHERE QDID=?1"_s, {control});
        f.db().execute(u"UPDATE FBFX SET HJ=?1, BFB=?2 WHERE QDID=?3"_s, {amount, drop, item});
        // The context is copied after the updates. The drop percent is then set on this copy only,
        // so it takes effect only in calls that pass p.context.
        context = f.context();
        context.parameters.reasonableItemDropPercent = 20;
    }
    // The mark is stored as a nonzero isBHLBJ on the bidder's row.
    bool marked() { return f.value(u"FBFX"_s, u"QDID"_s, item, u"isBHLBJ"_s).toInt() != 0; }
    // PCJE holds the stored deviation. The unmarked cases expect it to read 0.
    double deviation() { return f.value(u"FBFX"_s, u"QDID"_s, item, u"PCJE"_s).toDouble(); }

    ReviewFixture f;
    review::ReviewContext context;
    qint64 control = 0;
    qint64 item = 0;
};

struct MarkCase
{
    const char* label;
    double amount;
    double drop;
    // The hand tick goes through TickUnreasonablePrice, which returns the deviation. The bulk
    // command goes through MarkUnreasonablePrices, which returns nothing checked here.
    bool byHand; // the row's tick rather than the bulk command for the bidder
    bool marked;
    double deviation;
};
BIDREVIEW_PRINT_CASE_LABEL(MarkCase);

} // namespace

class UnreasonableMarkTest : public ::testing::TestWithParam<MarkCase>
{
};

TEST_P(UnreasonableMarkTest, StoresTheMarkAndTheDeviation)
{
    const MarkCase& c = GetParam();
    Priced p(c.amount, c.drop);
    // Only the tick path checks a return value. Both paths then check the stored mark and
    // deviation.
    if (c.byHand)
        EXPECT_DOUBLE_EQ(review::TickUnreasonablePrice(p.f.db(), p.context, review::ItemTable::BillItems,
                                                       p.control, p.f.ids().clean, true),
                         c.deviation);
    else
        review::MarkUnreasonablePrices(p.f.db(), p.context, review::ItemTable::BillItems, true,
                                       p.f.ids().clean);
    EXPECT_EQ(p.marked(), c.marked);
    EXPECT_DOUBLE_EQ(p.deviation(), c.deviation);
}

INSTANTIATE_TEST_SUITE_P(
    Unreasonable, UnreasonableMarkTest,
    ::testing::Values(MarkCase{"bulk below the reduced control amount", 700, 30, false, true, 100},
                      MarkCase{"hand tick above the reduced control amount", 900, 10, true, true, -100},
                      MarkCase{"bulk exactly at the threshold", 800, 20, false, true, 0},
                      MarkCase{"bulk just short of the threshold", 810, 19.99, false, false, 0}),
    bidreview::test::NameFromLabel());

TEST(UnreasonableMarks, UnmarkingClearsHandTicksAndAllBiddersIncludesRejectedBids)
{
    Priced p(700, 30);
    review::TickUnreasonablePrice(p.f.db(), p.context, review::ItemTable::BillItems, p.control,
                                  p.f.ids().clean, true);
    // After a single tick, bill items report marks for this bidder. The measure-item table reports
    // none even across all bidders.
    EXPECT_TRUE(
        review::HasUnreasonableMarks(p.f.db(), p.context, review::ItemTable::BillItems, p.f.ids().clean));
    EXPECT_FALSE(review::HasUnreasonableMarks(p.f.db(), p.context, review::ItemTable::MeasureItems,
                                              review::kAllBidders));
    // Passing false unmarks, and that also removes the hand tick and resets PCJE to 0.
    review::MarkUnreasonablePrices(p.f.db(), p.context, review::ItemTable::BillItems, false, p.f.ids().clean);
    EXPECT_FALSE(p.marked());
    EXPECT_DOUBLE_EQ(p.deviation(), 0);

    // The FBLX value comes from the assertion message below. Marking kAllBidders must still
    // include this bidder.
    p.f.db().execute(u"UPDATE TBR SET FBLX=12 WHERE TBRID=?1"_s, {p.f.ids().clean});
    review::MarkUnreasonablePrices(p.f.db(), p.context, review::ItemTable::BillItems, true,
                                   review::kAllBidders);
    EXPECT_TRUE(p.marked()) << "a bid rejected at a later stage is marked too";
    EXPECT_FALSE(
        review::HasUnreasonableMarks(p.f.db(), p.context, review::ItemTable::BillItems, p.f.ids().control))
        << "the control price is never marked";
}

// Marking again overwrites the deviations: the menu asks first, and a No writes nothing.
TEST(UnreasonableMarks, MarkingAgainAsksFirst)
{
    // Both answers run against a fresh fixture, so the No run leaves no marks behind for the Yes
    // run.
    for (const core::Prompter::Answer answer : {core::Prompter::Answer::No, core::Prompter::Answer::Yes}) {
        Priced p(700, 30);
        core::ScriptedPrompter prompter;
        EXPECT_TRUE(review::MarkUnreasonablePricesAsking(p.f.db(), p.context, review::ItemTable::BillItems,
                                                         true, p.f.ids().clean, prompter));
        EXPECT_TRUE(prompter.questions().isEmpty()) << "nothing marked yet: nothing to ask";
        // The first call stored 100. PCJE is overwritten with 5 so that the second call shows
        // whether it wrote anything.
        p.f.db().execute(u"UPDATE FBFX SET PCJE=5 WHERE QDID=?1"_s, {p.item});
        prompter.queueAnswers({answer});
        const bool yes = answer == core::Prompter::Answer::Yes;
        EXPECT_EQ(review::MarkUnreasonablePricesAsking(p.f.db(), p.context, review::ItemTable::BillItems,
                                                       true, p.f.ids().clean, prompter),
                  yes);
        EXPECT_EQ(prompter.questions(), QStringList{QString::fromUtf16(review::kRemarkQuestion)});
        // Yes re-marks and restores 100. No returns false and leaves the 5 in place.
        EXPECT_DOUBLE_EQ(p.deviation(), yes ? 100 : 5);
    }
}

TEST(UnreasonableMarks, TickWithoutBidderItemIsRefused)
{
    Priced p(700, 30);
    // The key names a control item that, per this test's name, the changed bidder has no matching
    // row for, so the tick throws EngineError.
    const qint64 missing = p.f.key(u"FBFX"_s, p.f.ids().control, u"砖基础"_s);
    EXPECT_THROW(review::TickUnreasonablePrice(p.f.db(), p.context, review::ItemTable::BillItems, missing,
                                               p.f.ids().changed, true),
                 core::EngineError);
}
