/*
 * Tests how the levels in GCXM, DWGC and FB are linked to the control single projects, unit
 * projects and divisions: by name, by position, after a hand link, and through the questions asked
 * after an import. SetUp builds one control tree and a project under a new bidder; each test adds
 * its own levels under project and reads links back with f.link. IsStructureMatched and
 * StructurePathName are checked against the same tree, and MatchStructureAfterImport runs with a
 * ScriptedPrompter whose queued answers stand in for the user.
 */
#include "MatchingFixture.h"

#include "core/ScriptedPrompter.h"
#include "matching/StructureAfterImport.h"
#include "matching/StructureMatching.h"
#include "matching/StructurePath.h"

#include <gtest/gtest.h>

using namespace bidreview;
using namespace bidreview::matching;
using namespace bidreview::matchingtest;
using namespace Qt::Literals::StringLiterals;

namespace {

// A control price with two single projects; the first has two unit projects with divisions.
class MatchingStructure : public ::testing::Test
{
  protected:
    // The order of these calls sets the positions seen by the by-order tests: singleA before
    // singleB, and unitA1, unitA2, unitB1 across the whole project. 建筑工程 and 土石方工程 appear under
    // both single projects, so name matching must go through the linked parent.
    void SetUp() override
    {
        c.project = f.addProject(f.control());
        c.singleA = f.addSingleProject(c.project, u"综合楼"_s);
        c.singleB = f.addSingleProject(c.project, u"宿舍楼"_s);
        c.unitA1 = f.addUnitProject(c.singleA, u"建筑工程"_s);
        c.unitA2 = f.addUnitProject(c.singleA, u"安装工程"_s);
        c.unitB1 = f.addUnitProject(c.singleB, u"建筑工程"_s);
        c.divA1x = f.addDivision(c.unitA1, u"土石方工程"_s);
        c.divA1y = f.addDivision(c.unitA1, u"砌筑工程"_s);
        c.divA2x = f.addDivision(c.unitA2, u"电气工程"_s);
        c.divB1x = f.addDivision(c.unitB1, u"土石方工程"_s);
        bidder = f.addBidder();
        project = f.addProject(bidder, c.project);
    }

    MatchingFixture f;
    struct
    {
        // Ids of the control rows, zeroed by c{} until SetUp fills them in.
        qint64 project, singleA, singleB, unitA1, unitA2, unitB1, divA1x, divA1y, divA2x, divB1x;
    } c{};
    qint64 bidder = 0;
    qint64 project = 0;
};

} // namespace

TEST_F(MatchingStructure, ByNameLinksEachLevelInsideItsLinkedParent)
{
    const qint64 single = f.addSingleProject(project, u"宿舍楼"_s);
    const qint64 unit = f.addUnitProject(single, u"建筑工程"_s);
    const qint64 division = f.addDivision(unit, u"土石方工程"_s);
    const qint64 unnamedDivision = f.addDivision(unit, u"砌筑工程"_s); // only under the other single project

    // Only the single project, unit and named division link, so the structure as a whole is not
    // yet matched.
    MatchStructureByName(f.db(), f.control(), bidder, project);

    EXPECT_EQ(f.link(u"GCXM"_s, single), c.singleB);
    EXPECT_EQ(f.link(u"DWGC"_s, unit), c.unitB1);
    EXPECT_EQ(f.link(u"FB"_s, division), c.divB1x);
    EXPECT_EQ(f.link(u"FB"_s, unnamedDivision), 0);
    EXPECT_FALSE(IsStructureMatched(f.db(), bidder, project));
}

TEST_F(MatchingStructure, AnUnmatchedSingleProjectLeavesEverythingBelowUnmatched)
{
    const qint64 single = f.addSingleProject(project, u"综合楼 "_s); // names are compared untrimmed
    const qint64 unit = f.addUnitProject(single, u"建筑工程"_s);
    const qint64 division = f.addDivision(unit, u"土石方工程"_s);

    // The unlinked single project stops the search, so unit and division stay unlinked although
    // their names exist under singleA.
    MatchStructureByName(f.db(), f.control(), bidder, project);

    EXPECT_EQ(f.link(u"GCXM"_s, single), 0);
    EXPECT_EQ(f.link(u"DWGC"_s, unit), 0);
    EXPECT_EQ(f.link(u"FB"_s, division), 0);
}

TEST_F(MatchingStructure, ByNameDropsLinksMadeByHandAndMarksNegativePrices)
{
    const qint64 single = f.addSingleProject(project, u"综合楼"_s);
    const qint64 unit = f.addUnitProject(single, u"其他"_s);
    const qint64 division = f.addDivision(unit, u"土石方工程"_s);
    // This hand link is dropped because 其他 matches no unit project name under singleA.
    f.setLink(u"DWGC"_s, unit, c.unitA2);
    const qint64 negative = f.addBillItem(division, u"010101001001"_s, {{"ZHDJ", -3.0}});
    const qint64 negativeMeasure =
        f.addQuantityMeasure(division, u"011701001001"_s, u"脚手架"_s, {{"ZHDJ", -1.0}});

    MatchStructureByName(f.db(), f.control(), bidder, project);

    EXPECT_EQ(f.link(u"GCXM"_s, single), c.singleA);
    EXPECT_EQ(f.link(u"DWGC"_s, unit), 0);
    // The same call also sets isFS on rows with a negative ZHDJ, in both FBFX and DECS.
    EXPECT_EQ(f.value(u"FBFX"_s, negative, u"isFS"_s).toInt(), 1);
    EXPECT_EQ(f.value(u"DECS"_s, negativeMeasure, u"isFS"_s).toInt(), 1);
}

TEST_F(MatchingStructure, IsMatchedOnlyWhenEveryLevelIsLinked)
{
    const qint64 single = f.addSingleProject(project, u"综合楼"_s);
    const qint64 unit = f.addUnitProject(single, u"建筑工程"_s);
    f.addDivision(unit, u"土石方工程"_s);
    MatchStructureByName(f.db(), f.control(), bidder, project);
    EXPECT_TRUE(IsStructureMatched(f.db(), bidder, project));

    // The result turns false with no rematch, so IsStructureMatched reads the current links each
    // time.
    f.addDivision(unit, u"钢筋工程"_s);
    EXPECT_FALSE(IsStructureMatched(f.db(), bidder, project));
}

TEST_F(MatchingStructure, ByOrderPairsSingleProjectsPositionByPosition)
{
    // Three bidder single projects against two control ones: the third keeps what it had.
    const qint64 first = f.addSingleProject(project, u"一号楼"_s);
    const qint64 second = f.addSingleProject(project, u"二号楼"_s);
    const qint64 third = f.addSingleProject(project, u"三号楼"_s);
    // There is no third control single project, so this prior link must come through untouched.
    f.setLink(u"GCXM"_s, third, 999);

    MatchStructureByOrder(f.db(), f.control(), bidder, project);

    EXPECT_EQ(f.link(u"GCXM"_s, first), c.singleA);
    EXPECT_EQ(f.link(u"GCXM"_s, second), c.singleB);
    EXPECT_EQ(f.link(u"GCXM"_s, third), 999);
}

TEST_F(MatchingStructure, ByOrderNumbersUnitProjectsOverTheWholeProjectAndKeepsLinkedOnes)
{
    const qint64 singleA = f.addSingleProject(project, u"综合楼"_s);
    const qint64 singleB = f.addSingleProject(project, u"宿舍楼"_s);
    const qint64 u1 = f.addUnitProject(singleA, u"土建"_s);
    const qint64 u2 = f.addUnitProject(singleA, u"安装"_s);
    const qint64 u3 = f.addUnitProject(singleB, u"土建"_s);
    // Names link both single projects but no unit project, since 土建 and 安装 match no control name.
    MatchStructureByName(f.db(), f.control(), bidder, project);
    f.setLink(u"DWGC"_s, u2, c.unitB1); // linked by hand: stays

    MatchStructureByOrder(f.db(), f.control(), bidder, project);

    // Positions count across the whole project: u1 is first, u2 second but kept, u3 third, so u3
    // gets unitB1 even though u2 already holds it.
    EXPECT_EQ(f.link(u"DWGC"_s, u1), c.unitA1);
    EXPECT_EQ(f.link(u"DWGC"_s, u2), c.unitB1);
    EXPECT_EQ(f.link(u"DWGC"_s, u3), c.unitB1); // third position of the whole control list
}

TEST_F(MatchingStructure, ByOrderNeverGivesOneControlDivisionToTwoDivisions)
{
    const qint64 single = f.addSingleProject(project, u"综合楼"_s);
    const qint64 unit = f.addUnitProject(single, u"建筑工程"_s);
    const qint64 named = f.addDivision(unit, u"砌筑工程"_s);
    const qint64 d1 = f.addDivision(unit, u"甲"_s);
    const qint64 d2 = f.addDivision(unit, u"乙"_s);
    const qint64 d3 = f.addDivision(unit, u"丙"_s);
    MatchStructureByName(f.db(), f.control(), bidder, project);
    ASSERT_EQ(f.link(u"FB"_s, named), c.divA1y);

    // Unlike unit projects, a control division already held is skipped, so d1 takes the remaining
    // divA1x and d2 and d3 find nothing left.
    MatchStructureByOrder(f.db(), f.control(), bidder, project);

    EXPECT_EQ(f.link(u"FB"_s, named), c.divA1y);
    EXPECT_EQ(f.link(u"FB"_s, d1), c.divA1x); // the only control division not yet taken
    EXPECT_EQ(f.link(u"FB"_s, d2), 0);
    EXPECT_EQ(f.link(u"FB"_s, d3), 0);
}

TEST_F(MatchingStructure, RematchAfterAHandLinkFollowsTheNewCounterpart)
{
    // 1#楼 matches no control name, so nothing below it links by name.
    const qint64 single = f.addSingleProject(project, u"1#楼"_s);
    const qint64 unit = f.addUnitProject(single, u"建筑工程"_s);
    const qint64 division = f.addDivision(unit, u"土石方工程"_s);
    MatchStructureByName(f.db(), f.control(), bidder, project);
    ASSERT_EQ(f.link(u"DWGC"_s, unit), 0);

    f.setLink(u"GCXM"_s, single, c.singleB);
    // After the hand link to singleB, the units under single are relinked by name within singleB,
    // and their divisions follow.
    RematchUnitProjects(f.db(), f.control(), bidder, project, single);
    EXPECT_EQ(f.link(u"DWGC"_s, unit), c.unitB1);
    EXPECT_EQ(f.link(u"FB"_s, division), c.divB1x);

    f.setLink(u"DWGC"_s, unit, c.unitA1);
    // Only the unit's new link to unitA1 drives this, moving division to that unit's 土石方工程.
    RematchDivisions(f.db(), f.control(), bidder, unit);
    EXPECT_EQ(f.link(u"FB"_s, division), c.divA1x);
}

TEST_F(MatchingStructure, PathNamesJoinTheLevels)
{
    EXPECT_EQ(StructurePathName(f.db(), StructureLevel::SingleProject, c.singleA), u"综合楼"_s);
    EXPECT_EQ(StructurePathName(f.db(), StructureLevel::UnitProject, c.unitA2), u"综合楼->安装工程"_s);
    EXPECT_EQ(StructurePathName(f.db(), StructureLevel::Division, c.divA1y), u"综合楼->建筑工程->砌筑工程"_s);
    // With id 0 no name resolves, yet both separators are still written, giving empty names joined
    // by arrows.
    EXPECT_EQ(StructurePathName(f.db(), StructureLevel::Division, 0), u"->->"_s);
}

// The questions after an import, answered from a script.
TEST_F(MatchingStructure, AfterImportAsksNothingWhenNamesLinkEverything)
{
    const qint64 single = f.addSingleProject(project, u"综合楼"_s);
    f.addDivision(f.addUnitProject(single, u"安装工程"_s), u"电气工程"_s);
    core::ScriptedPrompter prompter;

    // Every level links by name, so the call returns false without asking anything.
    EXPECT_FALSE(MatchStructureAfterImport(f.db(), f.control(), bidder, project, prompter));
    EXPECT_TRUE(prompter.questions().isEmpty());
}

TEST_F(MatchingStructure, AfterImportMatchesByOrderOnYesAndOffersTheDialog)
{
    const qint64 single = f.addSingleProject(project, u"一号楼"_s);
    const qint64 unit = f.addUnitProject(single, u"土建"_s);
    f.addDivision(unit, u"基础"_s);
    f.addDivision(unit, u"主体"_s);
    f.addDivision(unit, u"装饰"_s); // one more than the control unit project has
    f.addUnitProject(single, u"安装"_s);
    f.addUnitProject(single, u"景观"_s); // no control counterpart by position
    core::ScriptedPrompter prompter;
    // The first Yes accepts matching by order; the second answers the manual-matching question,
    // and with it the call returns true.
    prompter.queueAnswers({core::Prompter::Answer::Yes, core::Prompter::Answer::Yes});

    EXPECT_TRUE(MatchStructureAfterImport(f.db(), f.control(), bidder, project, prompter));
    EXPECT_EQ(f.link(u"GCXM"_s, single), c.singleA);
    EXPECT_EQ(f.link(u"DWGC"_s, unit), c.unitA1);
    ASSERT_EQ(prompter.questions().size(), 2);
    EXPECT_EQ(prompter.questions().at(0),
              u"当前投标的工程结构与预算造价文件的不相同，是否按顺序自动匹配？"_s);
    EXPECT_EQ(prompter.questions().at(1), u"当前投标的工程结构与预算造价文件的不相同，是否手动匹配？"_s);
}

TEST_F(MatchingStructure, AfterImportDoesNotOfferTheDialogForDivisionsAlone)
{
    const qint64 single = f.addSingleProject(project, u"综合楼"_s);
    f.addDivision(f.addUnitProject(single, u"建筑工程"_s), u"钢结构工程"_s);
    core::ScriptedPrompter prompter;
    // Only a division is left unlinked; the single No answers the by-order question, and no
    // manual-matching question follows.
    prompter.queueAnswers({core::Prompter::Answer::No});

    EXPECT_FALSE(MatchStructureAfterImport(f.db(), f.control(), bidder, project, prompter));
    EXPECT_EQ(prompter.questions().size(), 1);
}
