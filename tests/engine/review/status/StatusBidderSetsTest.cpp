/*
 * Checks the bidder filters of the status module: which bidders each review screen lists and with
 * what tick, the batch filter, BidderSet conditions for other uses, ApplyRejectTick, and how
 * rejection reasons are joined, captioned and stored. Filters run against a StatusFixture
 * database, either through QueryReviewBidders or by splicing the returned SQL into a query on TBR.
 * As the test names show, method 0 is the lowest-price method and method 1 the comprehensive one.
 */
#include "StatusFixture.h"

#include "review/status/BidderSets.h"
#include "review/status/RejectTick.h"
#include "review/status/RejectionCode.h"
#include "review/status/RejectionReasons.h"
#include "store/RowSet.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::review;
using namespace bidreview::statustest;

namespace {

// Whether the bidder is listed by a review screen, and with its tick set.
struct Listing
{
    bool listed = false;
    bool ticked = false;
};

// Scans the screen's rows for the bidder and reads its tick from fjtb. A bidder that is not found
// yields the default: neither listed nor ticked.
Listing ListingOf(store::Database& db, int stage, int method, qint64 bidder)
{
    store::RowSet rows = QueryReviewBidders(db, stage, method);
    for (; !rows.atEnd(); rows.next())
        if (rows.value(QStringLiteral("TBRID")).toLongLong() == bidder)
            return {true, rows.value(QStringLiteral("fjtb")).toBool()};
    return {};
}

QList<qint64> BatchBidders(store::Database& db, int method)
{
    QList<qint64> ids;
    // BatchBidderFilter returns bare SQL for the WHERE clause. Ordering by TBRID makes the result
    // comparable with the order of insertion.
    store::RowSet rows = db.query(QStringLiteral("SELECT TBRID FROM TBR WHERE ") + BatchBidderFilter(method) +
                                  QStringLiteral(" ORDER BY TBRID"));
    for (; !rows.atEnd(); rows.next())
        ids.append(rows.value(0).toLongLong());
    return ids;
}

} // namespace

TEST(StatusBidderSets, RejectedAtAStageIsListedBeforeItTickedAtItAndGoneAfterIt)
{
    StatusFixture f;
    const qint64 bidder = f.addBidder(900.0, RejectionCode::NonCompetitiveFees);
    for (int stage = RejectionCode::ArithmeticCorrection; stage <= RejectionCode::ReasonableMeasures;
         ++stage) {
        const Listing lowest = ListingOf(f.db(), stage, 0, bidder);
        // Under method 0 a bidder rejected at NonCompetitiveFees stays on screens up to and
        // including that stage and drops off later ones, while method 1 lists it on all of them.
        // Under either method the tick shows only on the stage that rejected it.
        EXPECT_EQ(lowest.listed, stage <= RejectionCode::NonCompetitiveFees) << "method 0, stage " << stage;
        EXPECT_EQ(lowest.ticked, stage == RejectionCode::NonCompetitiveFees) << "method 0, stage " << stage;
        const Listing comprehensive = ListingOf(f.db(), stage, 1, bidder);
        EXPECT_TRUE(comprehensive.listed) << "method 1, stage " << stage;
        EXPECT_EQ(comprehensive.ticked, stage == RejectionCode::NonCompetitiveFees)
            << "method 1, stage " << stage;
    }
}

TEST(StatusBidderSets, ReviewScreensOfTheLowestPriceMethodShowOnlyBiddersInReview)
{
    StatusFixture f;
    const qint64 inReview = f.addBidder(900.0, RejectionCode::InReview);
    const qint64 reserve = f.addBidder(950.0, RejectionCode::Reserve);
    const qint64 voided = f.addBidder(800.0, RejectionCode::VoidBid);
    EXPECT_TRUE(ListingOf(f.db(), RejectionCode::BillCheck, 0, inReview).listed);
    EXPECT_FALSE(ListingOf(f.db(), RejectionCode::BillCheck, 0, reserve).listed);
    EXPECT_FALSE(ListingOf(f.db(), RejectionCode::BillCheck, 0, voided).listed);
    // Method 1 lists the reserve that method 0 hides, but neither method lists the void bid.
    EXPECT_TRUE(ListingOf(f.db(), RejectionCode::BillCheck, 1, reserve).listed);
    EXPECT_FALSE(ListingOf(f.db(), RejectionCode::BillCheck, 1, voided).listed);
}

TEST(StatusBidderSets, BatchFilterDropsReservesAndRegistrationRejectsInTheLowestPriceMethod)
{
    StatusFixture f;
    QList<qint64> ids;
    for (int code : {0, 1, 2, 3, 4, 12})
        ids.append(f.addBidder(900.0, code));
    // Under method 0 codes 1 and 3 are left out and codes 0, 2, 4 and 12 kept; method 1 keeps all
    // six.
    EXPECT_EQ(BatchBidders(f.db(), 0), (QList<qint64>{ids[0], ids[2], ids[4], ids[5]}));
    EXPECT_EQ(BatchBidders(f.db(), 1), ids);
}

TEST(StatusBidderSets, SetsForOtherUsesBindTheirStage)
{
    StatusFixture f;
    QList<qint64> ids;
    for (int code : {0, 2, 5, 15, 16, 17})
        ids.append(f.addBidder(900.0, code));
    // params holds the 0 for ?1 first and the condition's own values after it, matching the 2
    // passed to BidderSet. The alias t is the one the query uses.
    const auto select = [&](BidderUse use, int method, int stage) {
        const BidderCondition c = BidderSet(use, method, stage, 2, QStringLiteral("t"));
        store::SqlParams params{0};
        params += c.params;
        QList<qint64> found;
        store::RowSet rows = f.db().query(QStringLiteral("SELECT t.TBRID FROM TBR t WHERE t.TBRID>?1 AND ") +
                                              c.sql + QStringLiteral(" ORDER BY t.TBRID"),
                                          params);
        for (; !rows.atEnd(); rows.next())
            found.append(rows.value(0).toLongLong());
        return found;
    };
    // The judges' review leaves out code 2, and the comprehensive ranking keeps the same five. The
    // deviation grid keeps only codes 0 and 17, and the lowest-price ranking only code 0.
    EXPECT_EQ(select(BidderUse::JudgesReview, 0, RejectionCode::Technical),
              (QList<qint64>{ids[0], ids[2], ids[3], ids[4], ids[5]}));
    EXPECT_EQ(select(BidderUse::DeviationGrid, 1, 0), (QList<qint64>{ids[0], ids[5]}));
    EXPECT_EQ(select(BidderUse::LowestPriceRanking, 0, 0), (QList<qint64>{ids[0]}));
    EXPECT_EQ(select(BidderUse::ComprehensiveRanking, 1, 0),
              (QList<qint64>{ids[0], ids[2], ids[3], ids[4], ids[5]}));
}

TEST(StatusRejectTick, WritesTheStageCodeOrPutsTheBidderBack)
{
    StatusFixture f;
    const qint64 bidder = f.addBidder(900.0, RejectionCode::Reserve);
    // Ticking writes the stage's code, even over Reserve, and unticking at any stage puts the
    // bidder back to InReview. Ticking at VoidBid and ticking the control row both return false.
    EXPECT_TRUE(ApplyRejectTick(f.db(), RejectionCode::Materials, bidder, true));
    EXPECT_EQ(f.code(bidder), RejectionCode::Materials);
    EXPECT_TRUE(ApplyRejectTick(f.db(), RejectionCode::BillCheck, bidder, false));
    EXPECT_EQ(f.code(bidder), RejectionCode::InReview);
    EXPECT_FALSE(ApplyRejectTick(f.db(), RejectionCode::VoidBid, bidder, true))
        << "only 设为废标 declares a bid void";
    EXPECT_FALSE(ApplyRejectTick(f.db(), RejectionCode::BillCheck, f.control(), true));
}

TEST(StatusRejectionReasons, ChosenReasonsAreJoinedWithoutTheLastSeparator)
{
    EXPECT_EQ(JoinRejectionReasons({}), QString());
    EXPECT_EQ(JoinRejectionReasons({QStringLiteral("未按要求密封")}), QStringLiteral("未按要求密封"));
    // The separator ;\r\n goes only between reasons, and a reason's trailing space is kept.
    EXPECT_EQ(JoinRejectionReasons({QStringLiteral("甲"), QStringLiteral("乙 ")}),
              QStringLiteral("甲;\r\n乙 "));
    EXPECT_EQ(RejectionCodeCaption(RejectionCode::Materials), QStringLiteral("材料与设备评审"));
    // Reserve has no caption, so an empty string comes back.
    EXPECT_EQ(RejectionCodeCaption(RejectionCode::Reserve), QString());
}

TEST(StatusRejectionReasons, CatalogueComesInDisplayOrderAndEmptyTextIsSaved)
{
    StatusFixture f;
    f.db().execute(QStringLiteral("DELETE FROM FByS"));
    // ID 2 is inserted before ID 1, so the test checks that the catalogue follows ID order rather
    // than insertion order.
    f.db().execute(QStringLiteral("INSERT INTO FByS (ID, FByY) VALUES (2, '乙'), (1, '甲')"));
    const QList<RejectionReason> catalogue = RejectionReasonCatalogue(f.db());
    ASSERT_EQ(catalogue.size(), 2);
    EXPECT_EQ(catalogue[0].text, QStringLiteral("甲"));
    const qint64 bidder = f.addBidder(900.0);
    SaveRejectionReasons(f.db(), bidder, QStringLiteral("甲"));
    // Saving an empty text replaces the earlier reasons instead of being skipped.
    SaveRejectionReasons(f.db(), bidder, QString());
    EXPECT_EQ(RejectionReasons(f.db(), bidder), QString());
}
