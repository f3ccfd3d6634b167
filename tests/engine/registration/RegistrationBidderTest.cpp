/*
 * Tests bidder registration and deletion against a fixture database. Registering a bidder writes a
 * TBR row carrying the registration rejection code in FBLX, plus one GCMS row per control project;
 * each of those rows points back to its project through DYID and copies its XMMC. The
 * RegistrationDelete fixture imports priced files for two bidders and gives the first a FENSHU
 * row. DeleteBidder is then checked to clear only the chosen owner, to keep its TBR row when
 * asked, and, for kAllBidderOwners, to spare the control price and any bidder without GCMS rows.
 */
#include "RegistrationFixture.h"

#include "registration/BidderImport.h"
#include "registration/BidderRegistration.h"
#include "registration/ControlProject.h"
#include "review/status/RejectionCode.h"
#include "store/RowSet.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::bidfile;
using namespace bidreview::core;
using namespace bidreview::samples;
using namespace bidreview::registration;
using namespace bidreview::registrationtest;

TEST(RegistrationBidder, CreatesOneLinkedProjectRowPerControlProject)
{
    RegistrationFixture f;
    const qint64 control = EnsureControlPriceRow(f.db());
    QList<qint64> projects;
    // The projects are added in this order, and the loop below expects the bidder's rows, ordered
    // by XMID, to line up with projects[i].
    for (const char* name : {"教学楼", "实验楼", "室外工程"})
        projects.append(AddControlProjectRows(f.db(), control, QString::fromUtf8(name)));

    const qint64 bidder = RegisterBidder(f.db(), QStringLiteral("甲建筑公司"));

    // A newly registered bidder starts marked with the registration rejection code, before any
    // file of its own is imported.
    EXPECT_EQ(f.scalar(QStringLiteral("SELECT FBLX FROM TBR WHERE TBRID=?1"), {bidder}).toInt(),
              review::RejectionCode::Registration);
    // The given name is stored in both TBR and TBDW.
    EXPECT_EQ(f.count(QStringLiteral("TBR"),
                      QStringLiteral("TBRID=?1 AND TBR='甲建筑公司' AND TBDW='甲建筑公司'"), {bidder}),
              1);
    store::RowSet rows =
        f.db().query(QStringLiteral("SELECT DYID, XMMC FROM GCMS WHERE TBRID=?1 ORDER BY XMID"), {bidder});
    ASSERT_EQ(rows.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows.valueAt(i, QStringLiteral("DYID")).toLongLong(), projects[i]);
        EXPECT_EQ(rows.valueAt(i, QStringLiteral("XMMC")).toString(),
                  f.scalar(QStringLiteral("SELECT XMMC FROM GCMS WHERE XMID=?1"), {projects[i]}).toString());
    }
}

TEST(RegistrationBidder, WithoutControlPriceThereAreNoProjectRowsAndABlankNameAddsNothing)
{
    RegistrationFixture f;
    const qint64 bidder = RegisterBidder(f.db(), QStringLiteral("乙建设"));
    // With no control price, the TBR row is still created; only the GCMS rows are absent.
    EXPECT_GT(bidder, 0);
    EXPECT_EQ(f.count(QStringLiteral("GCMS")), 0);
    // A name of only spaces is refused with 0, and the TBR count stays at the one bidder
    // registered above.
    EXPECT_EQ(RegisterBidder(f.db(), QStringLiteral("  ")), 0);
    EXPECT_EQ(f.count(QStringLiteral("TBR")), 1);
}

namespace {

// A control price with two imported bidders.
class RegistrationDelete : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        const BidDescription control = SmallControlPrice();
        f.addControlProject(control);
        for (const char* name : {"甲建筑公司", "乙建设集团"}) {
            const qint64 bidder = RegisterBidder(f.db(), QString::fromUtf8(name));
            const qint64 project =
                f.scalar(QStringLiteral("SELECT XMID FROM GCMS WHERE TBRID=?1"), {bidder}).toLongLong();
            const QString file = f.writeBid(BidderCopy(control, QString::fromUtf8(name)),
                                            QString::fromUtf8(name) + QStringLiteral(".xml"));
            ASSERT_TRUE(ImportBidderFile(f.db(), bidder, project, file, {}, f.prompter()).ok());
            bidders.append(bidder);
        }
        // The FENSHU row for the first bidder lets the full delete be seen clearing that table,
        // which rowsOwnedBy does not count.
        f.db().execute(QStringLiteral("INSERT INTO FENSHU (PWID, TBRID, BZ, ISCHECK) VALUES (1, ?1, 4, 1)"),
                       {bidders[0]});
    }

    RegistrationFixture f;
    QList<qint64> bidders;
};

} // namespace

TEST_F(RegistrationDelete, RemovesEveryRowOfTheBidderAndNothingElse)
{
    const int otherRows = f.rowsOwnedBy(bidders[1]);
    const int controlRows = f.rowsOwnedBy(ControlPriceId(f.db()));
    // Requiring more than ten rows keeps the test from passing trivially on a bidder whose import
    // wrote almost nothing.
    ASSERT_GT(f.rowsOwnedBy(bidders[0]), 10);

    DeleteBidder(f.db(), bidders[0], true);

    EXPECT_EQ(f.rowsOwnedBy(bidders[0]), 0);
    EXPECT_EQ(f.count(QStringLiteral("TBR"), QStringLiteral("TBRID=?1"), {bidders[0]}), 0);
    EXPECT_EQ(f.count(QStringLiteral("FENSHU"), QStringLiteral("TBRID=?1"), {bidders[0]}), 0);
    // The counts taken before the delete prove that the second bidder and the control price kept
    // every row.
    EXPECT_EQ(f.rowsOwnedBy(bidders[1]), otherRows);
    EXPECT_EQ(f.rowsOwnedBy(ControlPriceId(f.db())), controlRows);
}

TEST_F(RegistrationDelete, KeepingTheBidderRowRemovesOnlyItsProjects)
{
    // Passing false keeps the TBR row, while every table counted by rowsOwnedBy is cleared for
    // this owner.
    DeleteBidder(f.db(), bidders[0], false);
    EXPECT_EQ(f.rowsOwnedBy(bidders[0]), 0);
    EXPECT_EQ(f.count(QStringLiteral("TBR"), QStringLiteral("TBRID=?1"), {bidders[0]}), 1);
}

TEST_F(RegistrationDelete, AllOwnersSparesTheControlPriceAndBiddersWithoutProjects)
{
    const qint64 unregisteredProjects = RegisterBidder(f.db(), QStringLiteral("丙公司"));
    // Removing this bidder's GCMS rows leaves a registered bidder with no projects, the case that
    // kAllBidderOwners must spare.
    f.db().execute(QStringLiteral("DELETE FROM GCMS WHERE TBRID=?1"), {unregisteredProjects});
    const int controlRows = f.rowsOwnedBy(ControlPriceId(f.db()));

    DeleteBidder(f.db(), kAllBidderOwners, true);

    // Only one non-control TBR row survives, the project-less bidder, so both imported bidders are
    // gone.
    EXPECT_EQ(f.count(QStringLiteral("TBR"), QStringLiteral("IsYSZJ=0")), 1);
    EXPECT_EQ(f.count(QStringLiteral("TBR"), QStringLiteral("TBRID=?1"), {unregisteredProjects}), 1);
    EXPECT_EQ(f.rowsOwnedBy(ControlPriceId(f.db())), controlRows);
}
