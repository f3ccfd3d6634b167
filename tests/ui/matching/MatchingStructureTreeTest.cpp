/*
 * Checks the structure-tree helpers against a project database holding one control price and one
 * bidder, whose rows the fixture writes with single, unit and division. BuildStructureTree fills a
 * QTreeWidget for one owner's side, taking either a database plus a root caption or a DataModule.
 * The tests flatten the result with Describe and compare it with lines built by NodeText in the
 * same format. The last tests cover SelectFirstLeaf and SetSelectedNodeColor.
 */
#include "core/ScriptedPrompter.h"
#include "core/SysConfig.h"
#include "grid/GridSelect.h"
#include "matching/StructureTree.h"
#include "store/DataModule.h"
#include "store/Database.h"
#include "store/RowWriter.h"
#include "store/Schema.h"

#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;
using namespace bidreview;
using ui::StructureNodeLevel;

namespace {

// A project database with a control price and one bidder. The control price has:
//   土建 (single) -> 主体 (unit) -> 基础, 屋面; 附属 (unit, no division)
//   安装 (single) -> 电气 (unit) -> 照明
//   室外 (single, no unit)
// 屋面 is inserted last, so it has the highest division key but still belongs under 主体.
class MatchingStructureTreeTest : public ::testing::Test
{
  protected:
    MatchingStructureTreeTest()
    {
        // Each test gets a fresh database in its own temporary directory.
        m_db = std::make_unique<store::Database>(m_dir.filePath(u"p.mdb"_s), store::Database::Mode::Create);
        store::CreateProjectSchema(*m_db);
        control = store::RowWriter(*m_db, u"TBR"_s).set(u"IsYSZJ"_s, 1).set(u"TBR"_s, u"预算造价"_s).insert();
        bidder = store::RowWriter(*m_db, u"TBR"_s).set(u"IsYSZJ"_s, 0).set(u"TBR"_s, u"甲公司"_s).insert();
        const qint64 project = store::RowWriter(*m_db, u"GCMS"_s).set(u"TBRID"_s, control).insert();
        civil = single(control, project, u"土建"_s);
        main = unit(control, civil, u"主体"_s);
        annex = unit(control, civil, u"附属"_s);
        foundation = division(control, civil, main, u"基础"_s);
        install = single(control, project, u"安装"_s);
        electric = unit(control, install, u"电气"_s);
        lighting = division(control, install, electric, u"照明"_s);
        single(control, project, u"室外"_s);
        // Inserted after everything else so it has the largest division key; the tests check that
        // it is still placed under 主体, after 基础.
        roof = division(control, civil, main, u"屋面"_s);

        // The bidder's project points at the control project through DYID; its single, unit and
        // division form one chain.
        const qint64 bidProject =
            store::RowWriter(*m_db, u"GCMS"_s).set(u"TBRID"_s, bidder).set(u"DYID"_s, project).insert();
        const qint64 bidSingle = single(bidder, bidProject, u"投标单项"_s);
        division(bidder, bidSingle, unit(bidder, bidSingle, u"投标单位"_s), u"投标分部"_s);
    }

    store::Database& db() { return *m_db; }

    // Inserts a single project under project with DYID 0, so it starts unlinked, and returns its
    // key.
    qint64 single(qint64 owner, qint64 project, const QString& name)
    {
        return store::RowWriter(*m_db, u"GCXM"_s)
            .set(u"TBRID"_s, owner)
            .set(u"XMID"_s, project)
            .set(u"DYID"_s, 0)
            .set(u"XMMC"_s, name)
            .insert();
    }
    qint64 unit(qint64 owner, qint64 singleProject, const QString& name)
    {
        return store::RowWriter(*m_db, u"DWGC"_s)
            .set(u"TBRID"_s, owner)
            .set(u"DXGCID"_s, singleProject)
            .set(u"DYID"_s, 0)
            .set(u"DWGCMC"_s, name)
            .insert();
    }
    // A division names both its single project and its unit project, so callers must pass a
    // matching pair.
    qint64 division(qint64 owner, qint64 singleProject, qint64 unitProject, const QString& name)
    {
        return store::RowWriter(*m_db, u"FB"_s)
            .set(u"TBRID"_s, owner)
            .set(u"DXGCID"_s, singleProject)
            .set(u"DWGCID"_s, unitProject)
            .set(u"DYID"_s, 0)
            .set(u"FBMC"_s, name)
            .insert();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<store::Database> m_db;
    qint64 control = 0, bidder = 0;
    qint64 civil = 0, main = 0, annex = 0, foundation = 0, roof = 0, install = 0, electric = 0, lighting = 0;
};

// One line per node, depth-first: indent by depth, caption, level, key.
void Describe(const QTreeWidgetItem& item, int depth, QStringList& lines)
{
    // Depth 0 is a top-level item and each level adds two spaces; for example, a division three
    // levels below the root starts with six spaces.
    lines << QString(depth * 2, u' ') % item.text(0) % u'|' %
                 QString::number(int(ui::StructureNodeLevelOf(item))) % u'|' %
                 QString::number(ui::StructureNodeKey(item));
    // Children are visited in order, so the lines form a pre-order walk.
    for (int i = 0; i < item.childCount(); ++i)
        Describe(*item.child(i), depth + 1, lines);
}

QStringList Describe(const QTreeWidget& tree)
{
    QStringList lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        Describe(*tree.topLevelItem(i), 0, lines);
    return lines;
}

QString NodeText(int depth, const QString& caption, StructureNodeLevel level, qint64 key)
{
    // Must match the format Describe produces exactly: depth times two spaces, caption, level as
    // an int, then key.
    return QString(depth * 2, u' ') % caption % u'|' % QString::number(int(level)) % u'|' %
           QString::number(key);
}

} // namespace

TEST_F(MatchingStructureTreeTest, ShowsBranchesThatReachADivisionInKeyOrder)
{
    QTreeWidget tree;
    // true asks for divisions. 附属 and 室外 do not appear because no division lies below them, and 屋面
    // follows 基础 under 主体 despite being inserted later.
    ui::BuildStructureTree(tree, db(), u"某某工程"_s, control, true);
    const QStringList expected{
        NodeText(0, u"某某工程"_s, StructureNodeLevel::Project, 0),
        NodeText(1, u"土建"_s, StructureNodeLevel::SingleProject, civil),
        NodeText(2, u"主体"_s, StructureNodeLevel::UnitProject, main),
        NodeText(3, u"基础"_s, StructureNodeLevel::Division, foundation),
        NodeText(3, u"屋面"_s, StructureNodeLevel::Division, roof),
        NodeText(1, u"安装"_s, StructureNodeLevel::SingleProject, install),
        NodeText(2, u"电气"_s, StructureNodeLevel::UnitProject, electric),
        NodeText(3, u"照明"_s, StructureNodeLevel::Division, lighting),
    };
    EXPECT_EQ(Describe(tree), expected);
}

TEST_F(MatchingStructureTreeTest, WithoutDivisionsUnitProjectsAreTheLeaves)
{
    QTreeWidget tree;
    // With false the divisions are dropped, and in this expectation 附属 and 室外 are absent as well.
    ui::BuildStructureTree(tree, db(), u"某某工程"_s, control, false);
    const QStringList expected{
        NodeText(0, u"某某工程"_s, StructureNodeLevel::Project, 0),
        NodeText(1, u"土建"_s, StructureNodeLevel::SingleProject, civil),
        NodeText(2, u"主体"_s, StructureNodeLevel::UnitProject, main),
        NodeText(1, u"安装"_s, StructureNodeLevel::SingleProject, install),
        NodeText(2, u"电气"_s, StructureNodeLevel::UnitProject, electric),
    };
    EXPECT_EQ(Describe(tree), expected);
}

TEST_F(MatchingStructureTreeTest, RebuildReplacesTheTreeAndShowsOnlyTheAskedSide)
{
    QTreeWidget tree;
    ui::BuildStructureTree(tree, db(), u"某某工程"_s, control, true);
    // The second call, for the bidder, replaces the control-price tree rather than adding to it.
    ui::BuildStructureTree(tree, db(), u"某某工程"_s, bidder, true);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    const QStringList lines = Describe(tree);
    // The four lines are the root, 投标单项, 投标单位 and 投标分部, in pre-order.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(1).trimmed().section(u'|', 0, 0), u"投标单项"_s);
    EXPECT_EQ(lines.at(3).trimmed().section(u'|', 0, 0), u"投标分部"_s);
    // The builder must leave updates enabled when it finishes.
    EXPECT_TRUE(tree.updatesEnabled());
}

TEST_F(MatchingStructureTreeTest, EmptySideStillShowsTheProjectRoot)
{
    QTreeWidget tree;
    // Owner 999 has no rows, so only the root with key 0 is built.
    ui::BuildStructureTree(tree, db(), u"某某工程"_s, 999, true);
    EXPECT_EQ(Describe(tree), QStringList{NodeText(0, u"某某工程"_s, StructureNodeLevel::Project, 0)});
}

TEST_F(MatchingStructureTreeTest, OpenProjectGivesRootCaptionAndFirstLeafIsSelectable)
{
    QTemporaryDir home;
    core::ScriptedPrompter prompter;
    // The data module gets a scripted prompter and a temporary home folder.
    store::DataModule data(core::HomeFolder(home.path()), prompter);
    const QString path = db().path();
    // The fixture's connection is released, and a new Database on the same path is handed to the
    // data module. Its project record supplies the caption 城东学校 and the control price key.
    m_db.reset();
    data.setProject(std::make_unique<store::Database>(path), {1, u"城东学校"_s, path, control});

    QTreeWidget tree;
    // This overload takes the root caption from the open project instead of from a parameter.
    ui::BuildStructureTree(tree, data, data.controlPriceId(), true);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), u"城东学校"_s);
    // The first leaf in pre-order is 基础, a division.
    ui::SelectFirstLeaf(tree);
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(ui::StructureNodeKey(*tree.currentItem()), foundation);
    EXPECT_EQ(ui::StructureNodeLevelOf(*tree.currentItem()), StructureNodeLevel::Division);
}

TEST_F(MatchingStructureTreeTest, SelectedNodeUsesTheSettingsColourAlsoWithoutFocus)
{
    QTemporaryDir home;
    core::SysConfig settings(home.filePath(u"系统设置.ini"_s));
    ASSERT_TRUE(
        settings.setColor(core::SysSetting::SelectedNodeColor, core::SettingsColor::fromRgb(10, 200, 30)));
    QTreeWidget tree;
    ui::SetSelectedNodeColor(tree, settings);
    // Both the Active and the Inactive highlight are set, so the selection keeps the configured
    // colour when the tree loses focus.
    EXPECT_EQ(tree.palette().color(QPalette::Active, QPalette::Highlight), QColor(10, 200, 30));
    EXPECT_EQ(tree.palette().color(QPalette::Inactive, QPalette::Highlight), QColor(10, 200, 30));
}
