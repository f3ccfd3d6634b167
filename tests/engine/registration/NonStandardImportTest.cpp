/*
 * Checks the import of a bid whose single projects differ from the control price's. The file is
 * first imported under kStagingOwner. PrepareNonStandardImport then gives the registered bidder
 * the control's single projects, and AdjustedStructure proposes where each staged unit project
 * goes, matching them automatically when its flag is true. ApplyNonStandardImport moves the placed
 * units with their rows to the bidder and deletes what is left of the staging data. The tests
 * cover repeated preparation, automatic placement, a unit with no partner, an unplaced unit, and
 * rollback when the final deletion fails.
 */
#include "RegistrationFixture.h"

#include "bidfile/BidFileImport.h"
#include "registration/BidderRegistration.h"
#include "registration/ControlProject.h"
#include "registration/NonStandardImport.h"
#include "samples/BidFileBuilder.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::samples;
using namespace bidreview::registration;
using namespace bidreview::registrationtest;

namespace {

// A control price of two single projects with one unit project each, and a bidder who delivered both
// unit projects under one single project.
class NonStandardImport : public ::testing::Test
{
  protected:
    // The control has two single projects with one unit each. 土建 and 安装 get their own names and
    // specialties so the two units can be told apart.
    void SetUp() override
    {
        ControlPriceShape shape;
        shape.projectName = QStringLiteral("综合楼");
        shape.singleProjects = 2;
        shape.unitProjectsPerSingle = 1;
        shape.divisionsPerUnit = 2;
        shape.itemsPerDivision = 2;
        shape.quotasPerItem = 0;
        shape.resourcesPerUnit = 3;
        BidDescription control = BidFileBuilder::controlPrice(shape);
        control.singleProjects[0].unitProjects[0].name = QStringLiteral("土建");
        control.singleProjects[0].unitProjects[0].specialty = QStringLiteral("建筑工程");
        control.singleProjects[1].unitProjects[0].name = QStringLiteral("安装");
        control.singleProjects[1].unitProjects[0].specialty = QStringLiteral("安装工程");
        f.addControlProject(control);
        // The bidder is registered before the file is imported, because the staged data is later
        // moved onto this key.
        bidder = RegisterBidder(f.db(), QStringLiteral("甲建筑公司"));

        BidDescription bid = BidderCopy(control, QStringLiteral("甲建筑公司"));
        // After this step the first single project holds both units, 土建 then 安装, and the second
        // one is dropped.
        bid.singleProjects[0].unitProjects.append(bid.singleProjects[1].unitProjects);
        bid.singleProjects.removeLast();
        // The staged 土建 no longer has the control's specialty "建筑工程", yet the matching test still
        // expects it under the first single project.
        bid.singleProjects[0].unitProjects[0].specialty = QStringLiteral("建筑");
        const QString file = f.writeBid(bid, QStringLiteral("甲.xml"));
        ASSERT_GT(bidfile::ImportBidFile(f.db(), file, kStagingOwner, -1, {}, f.prompter()), 0);
        PrepareNonStandardImport(f.db(), bidder);
    }

    QList<qint64> controlUnits()
    {
        QList<qint64> keys;
        // The root of OwnerStructure is the project and its children are single projects. This
        // keeps the first unit of each single project, in order.
        for (const StructureNode& single : OwnerStructure(f.db(), ControlPriceId(f.db())).at(0).children)
            keys.append(single.children.at(0).key);
        return keys;
    }
    QList<qint64> stagedUnits()
    {
        QList<qint64> keys;
        // The staged file has one single project, and this lists its unit keys in order.
        for (const StructureNode& unit : OwnerStructure(f.db(), kStagingOwner).at(0).children.at(0).children)
            keys.append(unit.key);
        return keys;
    }
    qint64 unitValue(const QString& column, qint64 unit)
    {
        // The column is spliced into the SQL text, so callers can pass an expression such as
        // IFNULL(DYID,0). The unit key is bound as a parameter.
        return f.scalar(QStringLiteral("SELECT %1 FROM DWGC WHERE DWGCID=?1").arg(column), {unit})
            .toLongLong();
    }

    RegistrationFixture f;
    qint64 bidder = 0;
};

} // namespace

TEST_F(NonStandardImport, OpeningGivesTheBidderTheControlSingleProjectsOnce)
{
    const QList<StructureNode> adjusted = AdjustedStructure(f.db(), bidder, false);
    // Without automatic matching, the bidder's structure is still one project with the control's
    // two single projects.
    ASSERT_EQ(adjusted.size(), 1);
    ASSERT_EQ(adjusted.at(0).children.size(), 2);
    // A single project without a link must not hide the missing ones (a NULL in the compared set).
    f.db().execute(QStringLiteral("UPDATE GCXM SET DYID=NULL WHERE TBRID=?1 AND DXGCID=(SELECT MIN(DXGCID)"
                                  " FROM GCXM WHERE TBRID=?1)"),
                   {bidder});
    // One bidder single project has lost its link, so preparing again adds a linked copy for its
    // control partner: the count rises from 2 to 3.
    PrepareNonStandardImport(f.db(), bidder);
    EXPECT_EQ(f.count(QStringLiteral("GCXM"), QStringLiteral("TBRID=?1"), {bidder}), 3);
    // A second preparation finds every control single project linked and adds nothing.
    PrepareNonStandardImport(f.db(), bidder);
    EXPECT_EQ(f.count(QStringLiteral("GCXM"), QStringLiteral("TBRID=?1"), {bidder}), 3);
}

TEST_F(NonStandardImport, AutomaticMatchingPlacesUnitsAndConfirmMovesThemWithTheirRows)
{
    const QList<qint64> staged = stagedUnits();
    const QList<StructureNode> adjusted = AdjustedStructure(f.db(), bidder, true);
    ASSERT_EQ(adjusted.at(0).children.size(), 2);
    ASSERT_EQ(adjusted.at(0).children.at(0).children.size(), 1);
    ASSERT_EQ(adjusted.at(0).children.at(1).children.size(), 1);
    // Units are placed in order: staged unit 0 goes under the first single project and unit 1
    // under the second.
    EXPECT_EQ(adjusted.at(0).children.at(0).children.at(0).key, staged.at(0));
    EXPECT_EQ(adjusted.at(0).children.at(1).children.at(0).key, staged.at(1));

    ApplyNonStandardImport(f.db(), bidder, adjusted);

    const QList<qint64> control = controlUnits();
    for (int i = 0; i < 2; ++i) {
        // Each moved unit belongs to the bidder, sits under the single project it was placed in,
        // and links through DYID to the control unit at the same position.
        EXPECT_EQ(unitValue(QStringLiteral("TBRID"), staged.at(i)), bidder);
        EXPECT_EQ(unitValue(QStringLiteral("DXGCID"), staged.at(i)), adjusted.at(0).children.at(i).key);
        EXPECT_EQ(unitValue(QStringLiteral("DYID"), staged.at(i)), control.at(i));
    }
    EXPECT_EQ(f.rowsOwnedBy(kStagingOwner), 0);
    EXPECT_EQ(f.count(QStringLiteral("GCMS"), QStringLiteral("TBRID=?1"), {kStagingOwner}), 0);
    EXPECT_GT(f.count(QStringLiteral("FBFX"), QStringLiteral("TBRID=?1 AND IFNULL(DYID,0)<>0"), {bidder}), 0);
    const double units =
        f.scalar(QStringLiteral("SELECT SUM(GCZJ) FROM DWGC WHERE TBRID=?1"), {bidder}).toDouble();
    EXPECT_GT(units, 0);
    // The bidder's total in TBR equals the sum of its unit totals, within 0.01.
    EXPECT_NEAR(f.scalar(QStringLiteral("SELECT GCZJ FROM TBR WHERE TBRID=?1"), {bidder}).toDouble(), units,
                0.01);
}

TEST_F(NonStandardImport, AUnitBeyondItsPartnersCountIsKeptUnderItsSingleProject)
{
    const QList<qint64> staged = stagedUnits();
    QList<StructureNode> adjusted = AdjustedStructure(f.db(), bidder, true);
    // Both units now go under the first single project, whose control partner has only one unit,
    // so staged unit 1 has no partner to link to.
    adjusted[0].children[0].children.append(adjusted[0].children[1].children);
    adjusted[0].children[1].children.clear();
    const qint64 before = unitValue(QStringLiteral("IFNULL(DYID,0)"), staged.at(1));

    ApplyNonStandardImport(f.db(), bidder, adjusted);

    EXPECT_EQ(unitValue(QStringLiteral("TBRID"), staged.at(1)), bidder);
    EXPECT_EQ(unitValue(QStringLiteral("DXGCID"), staged.at(1)), adjusted.at(0).children.at(0).key);
    // The unit without a partner keeps the DYID it had in staging, but it still moves to the
    // bidder together with its FB rows.
    EXPECT_EQ(unitValue(QStringLiteral("IFNULL(DYID,0)"), staged.at(1)), before);
    EXPECT_GT(f.count(QStringLiteral("FB"), QStringLiteral("DWGCID=?1 AND TBRID=?2"), {staged.at(1), bidder}),
              0);
}

TEST_F(NonStandardImport, AnUnplacedStagedUnitGoesWithTheStagingData)
{
    const QList<qint64> staged = stagedUnits();
    QList<StructureNode> adjusted = AdjustedStructure(f.db(), bidder, true);
    // Staged unit 1 is left out of the adjusted structure.
    adjusted[0].children[1].children.clear();

    ApplyNonStandardImport(f.db(), bidder, adjusted);

    // A unit that was not placed is deleted along with the staging data, including its FB rows.
    EXPECT_EQ(f.count(QStringLiteral("DWGC"), QStringLiteral("DWGCID=?1"), {staged.at(1)}), 0);
    EXPECT_EQ(f.count(QStringLiteral("FB"), QStringLiteral("DWGCID=?1"), {staged.at(1)}), 0);
    EXPECT_EQ(f.rowsOwnedBy(kStagingOwner), 0);
}

TEST_F(NonStandardImport, AFailedConfirmChangesNothing)
{
    const QList<StructureNode> adjusted = AdjustedStructure(f.db(), bidder, true);
    const int stagedRows = f.rowsOwnedBy(kStagingOwner);
    const int bidderRows = f.rowsOwnedBy(bidder);
    // The staging deletion comes after the move: its failure has to undo the move too.
    f.db().execute(QStringLiteral("CREATE TEMP TRIGGER keep_staging BEFORE DELETE ON GCMS WHEN OLD.TBRID=-1"
                                  " BEGIN SELECT RAISE(ABORT, 'locked'); END"));

    EXPECT_ANY_THROW(ApplyNonStandardImport(f.db(), bidder, adjusted));

    // Row counts for both owners are unchanged and the bidder has no units, so the move was rolled
    // back together with the failed deletion.
    EXPECT_EQ(f.rowsOwnedBy(kStagingOwner), stagedRows);
    EXPECT_EQ(f.rowsOwnedBy(bidder), bidderRows);
    EXPECT_EQ(f.count(QStringLiteral("DWGC"), QStringLiteral("TBRID=?1"), {bidder}), 0);
}
