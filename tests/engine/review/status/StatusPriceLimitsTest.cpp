/*
 * Checks ApplyPriceLimits and RankReserves, which set a bidder's rejection code FBLX from its
 * total. ApplyPriceLimits moves bidders between Registration and InReview by comparing the total
 * with the control price and the lowest control price, leaving void bids and review rejections
 * alone. It runs over all bidders or over one. RankReserves keeps the seven cheapest bidders in
 * review and makes the rest reserves.
 */
#include "ParamNames.h"
#include "StatusFixture.h"

#include "review/status/PriceLimits.h"
#include "review/status/RejectionCode.h"
#include "review/status/Reserves.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::review;
using namespace bidreview::statustest;

namespace {

// One case: the total (null for none), the code before ApplyPriceLimits and the code expected
// after it.
struct LimitCase
{
    const char* label;
    QVariant total;
    int codeBefore;
    int codeAfter;
};
BIDREVIEW_PRINT_CASE_LABEL(LimitCase);

class StatusPriceLimits : public ::testing::TestWithParam<LimitCase>
{
};

} // namespace

// Control price 1000, lowest control price 800.
TEST_P(StatusPriceLimits, DecidesTheRegistrationCodeFromTheTotal)
{
    const LimitCase& c = GetParam();
    StatusFixture f(1000);
    f.setLowestControlPrice(800.0);
    const qint64 bidder = f.addBidder(c.total, c.codeBefore);

    ApplyPriceLimits(f.db(), kAllBidders);

    EXPECT_EQ(f.code(bidder), c.codeAfter) << c.label;
}

// Both limits are inclusive: 800 and 1000 are admitted, 799.99 and 1000.01 are not. A bidder
// without a total goes to Registration whatever it had, and a reserve inside the range returns to
// review. VoidBid and NonCompetitiveFees never change, even at a total of 2000.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusPriceLimits,
    ::testing::Values(
        LimitCase{"in range", 900.0, RejectionCode::Registration, RejectionCode::InReview},
        LimitCase{"equal to the control price", 1000.0, RejectionCode::Registration, RejectionCode::InReview},
        LimitCase{"equal to the lowest control price", 800.0, RejectionCode::Registration,
                  RejectionCode::InReview},
        LimitCase{"above the control price", 1000.01, RejectionCode::InReview, RejectionCode::Registration},
        LimitCase{"below the lowest control price", 799.99, RejectionCode::Reserve,
                  RejectionCode::Registration},
        LimitCase{"no total yet", QVariant(), RejectionCode::Registration, RejectionCode::Registration},
        LimitCase{"no total, was in review", QVariant(), RejectionCode::InReview,
                  RejectionCode::Registration},
        LimitCase{"reserve in range is cleared", 900.0, RejectionCode::Reserve, RejectionCode::InReview},
        LimitCase{"void bid stays", 2000.0, RejectionCode::VoidBid, RejectionCode::VoidBid},
        LimitCase{"review rejection stays", 900.0, RejectionCode::NonCompetitiveFees,
                  RejectionCode::NonCompetitiveFees}),
    bidreview::test::NameFromLabel());

TEST(StatusPriceLimitsScope, WithoutALowestControlPriceOnlyTheControlPriceLimits)
{
    StatusFixture f(1000);
    const qint64 low = f.addBidder(1.0, RejectionCode::Registration);
    ApplyPriceLimits(f.db());
    // With no lowest control price set, even a total of 1 is admitted.
    EXPECT_EQ(f.code(low), RejectionCode::InReview);
}

TEST(StatusPriceLimitsScope, OneBidderLeavesTheOthersAlone)
{
    StatusFixture f(1000);
    const qint64 checked = f.addBidder(900.0, RejectionCode::Registration);
    const qint64 other = f.addBidder(900.0, RejectionCode::Registration);
    // Passing a TBRID limits the pass to that bidder; the other bidder, with the same total, keeps
    // Registration.
    ApplyPriceLimits(f.db(), checked);
    EXPECT_EQ(f.code(checked), RejectionCode::InReview);
    EXPECT_EQ(f.code(other), RejectionCode::Registration);
}

TEST(StatusPriceLimitsScope, RegisteredBidderWithEmptyProjectRowsIsNotAdmitted)
{
    // What a bidder looks like after registration and a recomputed total: empty project rows, total 0.
    StatusFixture f(1000);
    const qint64 bidder = f.addBidder(0.0, RejectionCode::Registration);
    f.db().execute(QStringLiteral("INSERT INTO GCMS (TBRID, DYID, XMMC) VALUES (?1, 1, '教学楼')"), {bidder});
    // A project row without a total keeps the bidder in Registration, although the total 0 is
    // below the control price and no lowest control price is set.
    ApplyPriceLimits(f.db());
    EXPECT_EQ(f.code(bidder), RejectionCode::Registration);

    f.db().execute(QStringLiteral("UPDATE GCMS SET GCZJ=950 WHERE TBRID=?1"), {bidder});
    f.db().execute(QStringLiteral("UPDATE TBR SET GCZJ=950 WHERE TBRID=?1"), {bidder});
    // Once both the project row and TBR carry 950, the bidder is admitted.
    ApplyPriceLimits(f.db());
    EXPECT_EQ(f.code(bidder), RejectionCode::InReview);
}

TEST(StatusPriceLimitsScope, ControlPriceRowGetsNoCode)
{
    StatusFixture f(1000);
    f.setLowestControlPrice(1200.0); // lowest above the control price: nothing may touch the control row
    ApplyPriceLimits(f.db());
    // The control row's FBLX stays null, not even 0.
    EXPECT_TRUE(f.db().scalar(QStringLiteral("SELECT FBLX FROM TBR WHERE IsYSZJ=1")).isNull());
}

TEST(StatusReserves, SevenLowestStayInReviewAndTiesGoByTbrid)
{
    StatusFixture f(100000);
    // Ten bidders in range; the 7th and 8th lowest share a total, so TBRID decides.
    const QList<double> totals{9000, 1000, 5000, 7000, 7000, 2000, 8000, 3000, 4000, 6000};
    QList<qint64> ids;
    for (double total : totals)
        ids.append(f.addBidder(total, RejectionCode::Registration));

    // ApplyPriceLimits first brings all ten from Registration into review, so RankReserves has ten
    // bidders to rank.
    ApplyPriceLimits(f.db());
    RankReserves(f.db());

    // By total: 1000 2000 3000 4000 5000 6000 | 7000 (ids[3]) 7000 (ids[4]) 8000 9000
    const QList<qint64> inReview{ids[1], ids[2], ids[3], ids[5], ids[7], ids[8], ids[9]};
    const QList<qint64> reserves{ids[0], ids[4], ids[6]};
    // ids[3] and ids[4] both total 7,000 as the 7th and 8th lowest; the smaller TBRID, ids[3],
    // stays in review.
    EXPECT_EQ(f.withCode(RejectionCode::InReview), inReview);
    EXPECT_EQ(f.withCode(RejectionCode::Reserve), reserves);
}

TEST(StatusReserves, OtherCodesNeitherRankNorCount)
{
    StatusFixture f(100000);
    QList<qint64> ids;
    for (int i = 0; i < 8; ++i)
        ids.append(f.addBidder(1000.0 + i, RejectionCode::InReview));
    const qint64 rejected = f.addBidder(1.0, RejectionCode::BillCheck);
    const qint64 unpriced = f.addBidder(2.0, RejectionCode::Registration);

    // Only the eight InReview bidders are ranked. The cheaper BillCheck and Registration bidders
    // take no place among the seven, so the dearest of the eight, 1,007, becomes the only reserve.
    RankReserves(f.db());

    EXPECT_EQ(f.code(rejected), RejectionCode::BillCheck);
    EXPECT_EQ(f.code(unpriced), RejectionCode::Registration);
    EXPECT_EQ(f.withCode(RejectionCode::Reserve), QList<qint64>{ids[7]});
}
