/*
 * Tests adding, deleting and renaming control-price projects, and marking materials.
 * AddControlProject creates the control TBR row (IsYSZJ=1) on the first project and gives each
 * registered bidder a GCMS row linked by DYID, while leaving those bidders rejected; a failed
 * import leaves no row behind. DeleteControlProject removes the linked bidder rows and recomputes
 * the TBR totals. RenameControlProject carries the new name to the linked rows. MarkMaterial sets
 * iszyxm on YSJG rows that share the chosen row's BZ key within the scope given.
 */
#include "ParamNames.h"
#include "RegistrationFixture.h"

#include "bidfile/BidFileImport.h"
#include "registration/BidderImport.h"
#include "registration/BidderRegistration.h"
#include "registration/ControlProject.h"
#include "registration/MaterialMarking.h"
#include "review/status/RejectionCode.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::bidfile;
using namespace bidreview::core;
using namespace bidreview::samples;
using namespace bidreview::registration;
using namespace bidreview::registrationtest;

TEST(RegistrationControl, FirstProjectCreatesTheControlRowAndAnEmptyRowPerBidder)
{
    RegistrationFixture f;
    // Both bidders are registered before any control price exists, so the linked rows checked
    // below must come from AddControlProject.
    const qint64 a = RegisterBidder(f.db(), QStringLiteral("甲建筑公司"));
    const qint64 b = RegisterBidder(f.db(), QStringLiteral("乙建设集团"));
    const BidDescription control = SmallControlPrice();
    const QString file = f.writeBid(control, QStringLiteral("教学楼(控制价).xml"));

    const ControlProjectResult result =
        AddControlProject(f.db(), QStringLiteral("教学楼"), file, {}, f.prompter());

    ASSERT_TRUE(result.ok()) << result.failure.toStdString();
    EXPECT_EQ(result.controlId, ControlPriceId(f.db()));
    EXPECT_EQ(f.count(QStringLiteral("TBR"), QStringLiteral("IsYSZJ=1")), 1);
    // The control row's GCZJ must match the generated file's total to within a cent.
    EXPECT_NEAR(f.scalar(QStringLiteral("SELECT GCZJ FROM TBR WHERE IsYSZJ=1")).toDouble(), control.total(),
                0.01);
    for (const qint64 bidder : {a, b}) {
        EXPECT_EQ(f.count(QStringLiteral("GCMS"), QStringLiteral("TBRID=?1 AND DYID=?2 AND XMMC='教学楼'"),
                          {bidder, result.projectId}),
                  1);
        // Registering the control price must not admit bidders that have not bid yet.
        EXPECT_EQ(f.scalar(QStringLiteral("SELECT FBLX FROM TBR WHERE TBRID=?1"), {bidder}).toInt(),
                  review::RejectionCode::Registration);
    }
}

TEST(RegistrationControl, FailedImportKeepsNothingSoTheUserCanRetry)
{
    RegistrationFixture f;
    RegisterBidder(f.db(), QStringLiteral("甲建筑公司"));
    // writeBroken stops in the middle of an element, so the import is sure to fail.
    const QString broken = f.writeBroken(QStringLiteral("坏文件.xml"));

    const ControlProjectResult result =
        AddControlProject(f.db(), QStringLiteral("教学楼"), broken, {}, f.prompter());

    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.failure.isEmpty());
    // Neither a project row nor a control TBR row survives, so a second try starts from an empty
    // state.
    EXPECT_EQ(f.count(QStringLiteral("GCMS")), 0);
    EXPECT_EQ(f.count(QStringLiteral("TBR"), QStringLiteral("IsYSZJ=1")), 0);
    EXPECT_TRUE(f.prompter().messages().contains(QString::fromUtf16(kImportFailedMessage)));
}

TEST(RegistrationControl, NameIsRequiredAndAMissingFileIsAskedFor)
{
    RegistrationFixture f;
    // An empty name is refused with its own message, before the file is looked at.
    EXPECT_FALSE(AddControlProject(f.db(), QString(), QStringLiteral("x.xml"), {}, f.prompter()).ok());
    EXPECT_EQ(f.prompter().messages().last(), QString::fromUtf16(kControlProjectNameRequiredMessage));

    const QString file = f.writeBid(SmallControlPrice(), QStringLiteral("教学楼.xml"));
    // The queued file answers the prompt that appears when the given path does not exist, and the
    // import then succeeds with it.
    f.prompter().queueFiles({file});
    const ControlProjectResult result = AddControlProject(
        f.db(), QStringLiteral("教学楼"), f.folder() + QStringLiteral("/没有.xml"), {}, f.prompter());
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(f.prompter().messages().contains(QString::fromUtf16(kFileMissingMessage)));
}

TEST(RegistrationControl, DeletingAProjectTakesTheLinkedBidderRowsAndRecomputesTotals)
{
    RegistrationFixture f;
    const BidDescription first = SmallControlPrice(QStringLiteral("教学楼"), 7);
    const BidDescription second = SmallControlPrice(QStringLiteral("实验楼"), 8);
    const qint64 x1 = f.addControlProject(first);
    const qint64 x2 = f.addControlProject(second);
    const qint64 bidder = RegisterBidder(f.db(), QStringLiteral("甲建筑公司"));
    // For each project, this finds the bidder's linked GCMS row and imports a priced copy into it.
    for (const auto& [project, bid] : {std::pair{x1, first}, std::pair{x2, second}}) {
        const qint64 row =
            f.scalar(QStringLiteral("SELECT XMID FROM GCMS WHERE TBRID=?1 AND DYID=?2"), {bidder, project})
                .toLongLong();
        const QString file = f.writeBid(BidderCopy(bid, QStringLiteral("甲建筑公司")),
                                        bid.projectName + QStringLiteral(".xml"));
        ASSERT_TRUE(ImportBidderFile(f.db(), bidder, row, file, {}, f.prompter()).ok());
    }
    // The bidder's 实验楼 total, read now, is what its TBR total should equal once 教学楼 is deleted.
    const double keptTotal =
        f.scalar(QStringLiteral("SELECT GCZJ FROM GCMS WHERE TBRID=?1 AND DYID=?2"), {bidder, x2}).toDouble();

    DeleteControlProject(f.db(), x1);

    // XMID=?1 OR DYID=?1 matches both the control's own project row and every bidder row linked to
    // it.
    EXPECT_EQ(f.count(QStringLiteral("GCMS"), QStringLiteral("XMID=?1 OR DYID=?1"), {x1}), 0);
    // One GCXM row is left for the bidder: its 实验楼 import.
    EXPECT_EQ(f.count(QStringLiteral("GCXM"), QStringLiteral("TBRID=?1"), {bidder}), 1);
    EXPECT_NEAR(f.scalar(QStringLiteral("SELECT GCZJ FROM TBR WHERE TBRID=?1"), {bidder}).toDouble(),
                keptTotal, 0.001);
    EXPECT_NEAR(f.scalar(QStringLiteral("SELECT GCZJ FROM TBR WHERE IsYSZJ=1")).toDouble(), second.total(),
                0.01);

    // Deleting every control project clears GCMS and FBFX entirely and leaves the bidder's total
    // NULL rather than zero.
    DeleteControlProject(f.db(), kAllControlProjects);
    EXPECT_EQ(f.count(QStringLiteral("GCMS")), 0);
    EXPECT_EQ(f.count(QStringLiteral("FBFX")), 0);
    EXPECT_TRUE(f.scalar(QStringLiteral("SELECT GCZJ FROM TBR WHERE TBRID=?1"), {bidder}).isNull());
}

TEST(RegistrationControl, RenamingRenamesTheLinkedBidderRows)
{
    RegistrationFixture f;
    const qint64 control = EnsureControlPriceRow(f.db());
    const qint64 project = AddControlProjectRows(f.db(), control, QStringLiteral("教学楼"));
    const qint64 bidder = RegisterBidder(f.db(), QStringLiteral("甲建筑公司"));
    RenameControlProject(f.db(), project, QStringLiteral("综合楼"));
    // Two rows carry the new name: the control's own project and the bidder's linked row.
    EXPECT_EQ(f.count(QStringLiteral("GCMS"), QStringLiteral("XMMC='综合楼'")), 2);
    EXPECT_EQ(f.count(QStringLiteral("GCMS"), QStringLiteral("TBRID=?1 AND XMMC='综合楼'"), {bidder}), 1);
}

namespace {

// label names the instance, scope is passed to MarkMaterial, and marked is the count of rows
// expected to be set.
struct ScopeCase
{
    const char* label;
    MaterialMarkingScope scope;
    int marked; // of the four materials with the key
};
BIDREVIEW_PRINT_CASE_LABEL(ScopeCase);

class RegistrationMarkMaterial : public ::testing::TestWithParam<ScopeCase>
{
};

} // namespace

TEST_P(RegistrationMarkMaterial, MarksTheSameKeyWithinTheScope)
{
    RegistrationFixture f;
    const qint64 control = EnsureControlPriceRow(f.db());
    // Two single projects; the first has two unit projects. The key appears once in each unit project,
    // twice in the first one.
    const auto material = [&](qint64 single, qint64 unit, const char* key) {
        f.db().execute(
            QStringLiteral("INSERT INTO YSJG (DXGCID, DWGCID, TBRID, DYID, BZ) VALUES (?1, ?2, ?3, 0, ?4)"),
            {single, unit, control, QString::fromUtf8(key)});
        return f.db().lastInsertId();
    };
    // chosen lies in single 1, unit 11. WholeProject marks all 4 rows with the key, SingleProject
    // marks the 3 in single 1 (two in unit 11, one in unit 12), and UnitProject marks the 2 in
    // unit 11. The 中砂m3 row is never marked.
    const qint64 chosen = material(1, 11, "水泥p.o42.5t");
    material(1, 11, "水泥p.o42.5t");
    material(1, 12, "水泥p.o42.5t");
    material(2, 21, "水泥p.o42.5t");
    material(1, 11, "中砂m3");

    const int written = MarkMaterial(f.db(), chosen, true, GetParam().scope);

    EXPECT_EQ(written, GetParam().marked);
    EXPECT_EQ(f.count(QStringLiteral("YSJG"), QStringLiteral("iszyxm<>0")), GetParam().marked);
    // Unmarking with WholeProject clears every flag set above, whichever scope set it.
    MarkMaterial(f.db(), chosen, false, MaterialMarkingScope::WholeProject);
    EXPECT_EQ(f.count(QStringLiteral("YSJG"), QStringLiteral("iszyxm<>0")), 0);
}

INSTANTIATE_TEST_SUITE_P(Scopes, RegistrationMarkMaterial,
                         ::testing::Values(ScopeCase{"WholeProject", MaterialMarkingScope::WholeProject, 4},
                                           ScopeCase{"SingleProject", MaterialMarkingScope::SingleProject, 3},
                                           ScopeCase{"UnitProject", MaterialMarkingScope::UnitProject, 2}),
                         bidreview::test::NameFromLabel());

TEST(RegistrationMarkMaterialAlone, AMaterialWithoutKeyIsMarkedAlone)
{
    RegistrationFixture f;
    const qint64 control = EnsureControlPriceRow(f.db());
    // Both rows have no BZ; marking the last one must leave the other unmarked.
    for (int i = 0; i < 2; ++i)
        f.db().execute(QStringLiteral("INSERT INTO YSJG (DXGCID, DWGCID, TBRID, DYID) VALUES (1, 11, ?1, 0)"),
                       {control});
    EXPECT_EQ(MarkMaterial(f.db(), f.db().lastInsertId(), true, MaterialMarkingScope::WholeProject), 1);
    // An id with no row writes nothing and returns 0.
    EXPECT_EQ(MarkMaterial(f.db(), 9999, true, MaterialMarkingScope::WholeProject), 0);
}
