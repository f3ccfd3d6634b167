/*
 * Drives the structure-matching dialog over a small project database in which a bidder's single
 * project, unit project and divisions are linked to control-price nodes through each row's DYID
 * column. The fixture writes both sides. Tests preset some links with UPDATE statements before
 * they construct the dialog. They then act on the tree, the pick list, chooseEntry or the
 * auto-match button, and read DYID back through link. Rows and Entries flatten the tree and the
 * pick list into strings, so each test compares one expected list.
 */
#include "matching/StructureMatchingDialog.h"
#include "matching/StructureTree.h"
#include "store/Database.h"
#include "store/RowWriter.h"
#include "store/Schema.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;
using namespace bidreview;

namespace {

// Control price: 土建 -> 主体 -> 基础, 屋面 and 安装 -> 电气 -> 照明.
// Bidder project: 土建工程 (named differently, so name matching cannot link it) -> 主体 -> 基础, 屋面.
class MatchingStructureDialogTest : public ::testing::Test
{
  protected:
    MatchingStructureDialogTest()
    {
        // Each test gets a fresh database file in its own temporary directory, and the schema is
        // created before any RowWriter inserts into it.
        m_db = std::make_unique<store::Database>(m_dir.filePath(u"p.mdb"_s), store::Database::Mode::Create);
        store::CreateProjectSchema(*m_db);
        // IsYSZJ 1 marks the control price and 0 a bidder; the dialog is later given both keys.
        control = store::RowWriter(*m_db, u"TBR"_s).set(u"IsYSZJ"_s, 1).set(u"TBR"_s, u"预算造价"_s).insert();
        bidder = store::RowWriter(*m_db, u"TBR"_s).set(u"IsYSZJ"_s, 0).set(u"TBR"_s, u"甲公司"_s).insert();
        const qint64 controlProject = store::RowWriter(*m_db, u"GCMS"_s).set(u"TBRID"_s, control).insert();
        cCivil = add(u"GCXM"_s, control, u"XMID"_s, controlProject, u"XMMC"_s, u"土建"_s);
        cMain = add(u"DWGC"_s, control, u"DXGCID"_s, cCivil, u"DWGCMC"_s, u"主体"_s);
        cFoundation = add(u"FB"_s, control, u"DWGCID"_s, cMain, u"FBMC"_s, u"基础"_s);
        cRoof = add(u"FB"_s, control, u"DWGCID"_s, cMain, u"FBMC"_s, u"屋面"_s);
        cInstall = add(u"GCXM"_s, control, u"XMID"_s, controlProject, u"XMMC"_s, u"安装"_s);
        const qint64 electric = add(u"DWGC"_s, control, u"DXGCID"_s, cInstall, u"DWGCMC"_s, u"电气"_s);
        add(u"FB"_s, control, u"DWGCID"_s, electric, u"FBMC"_s, u"照明"_s);

        // The bidder's project row points at the control project through DYID, while every bidder
        // node below it starts unlinked.
        project = store::RowWriter(*m_db, u"GCMS"_s)
                      .set(u"TBRID"_s, bidder)
                      .set(u"DYID"_s, controlProject)
                      .insert();
        // 土建工程 differs from 土建, so only an explicit choice or the order fallback can link it.
        civil = add(u"GCXM"_s, bidder, u"XMID"_s, project, u"XMMC"_s, u"土建工程"_s);
        main = add(u"DWGC"_s, bidder, u"DXGCID"_s, civil, u"DWGCMC"_s, u"主体"_s);
        foundation = add(u"FB"_s, bidder, u"DWGCID"_s, main, u"FBMC"_s, u"基础"_s);
        roof = add(u"FB"_s, bidder, u"DWGCID"_s, main, u"FBMC"_s, u"屋面"_s);
    }

    // Inserts one structure row owned by owner under parent and returns its new key. Every row
    // other than GCMS starts with DYID 0, meaning no counterpart. A division also copies DXGCID
    // from its DWGC parent so it records the single project it sits under, which requires the unit
    // row to be inserted first.
    qint64 add(const QString& table, qint64 owner, const QString& parentColumn, qint64 parent,
               const QString& nameColumn, const QString& name)
    {
        store::RowWriter row(*m_db, table);
        row.set(u"TBRID"_s, owner).set(parentColumn, parent).set(nameColumn, name);
        if (table != u"GCMS"_s)
            row.set(u"DYID"_s, 0);
        if (table == u"FB"_s)
            row.set(u"DXGCID"_s, m_db->scalar(u"SELECT DXGCID FROM DWGC WHERE DWGCID = ?1"_s, {parent}));
        return row.insert();
    }

    // Returns the DYID stored for the row whose keyColumn equals key, that is, the control node it
    // is linked to, or 0 while it is unlinked.
    qint64 link(const QString& table, const QString& keyColumn, qint64 key)
    {
        return m_db->scalar(u"SELECT DYID FROM "_s % table % u" WHERE "_s % keyColumn % u" = ?1"_s, {key})
            .toLongLong();
    }

    QTemporaryDir m_dir;
    std::unique_ptr<store::Database> m_db;
    qint64 control = 0, bidder = 0, project = 0;
    qint64 cCivil = 0, cMain = 0, cFoundation = 0, cRoof = 0, cInstall = 0;
    qint64 civil = 0, main = 0, foundation = 0, roof = 0;
};

// Walks every item depth-first and renders it as bidder caption|counterpart caption. A collapsed
// item with children gets a " (closed)" suffix, so expected lists without it also check that every
// branch is expanded.
QStringList Rows(QTreeWidget& tree)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it)
        lines << (*it)->text(0) % u'|' % (*it)->text(1) %
                     ((*it)->isExpanded() || (*it)->childCount() == 0 ? u""_s : u" (closed)"_s);
    return lines;
}

// Renders each entry as its text and the key held in its item data, for example "1、土建=" followed
// by the value of cCivil.
QStringList Entries(const QComboBox& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i) % u'=' % QString::number(combo.itemData(i).toLongLong());
    return texts;
}

} // namespace

TEST_F(MatchingStructureDialogTest, ShowsTheBidderStructureWithIndentedCounterparts)
{
    // Links the single project, the unit project and 基础 by hand; 屋面 keeps DYID 0.
    m_db->execute(u"UPDATE GCXM SET DYID = ?1 WHERE DXGCID = ?2"_s, {cCivil, civil});
    m_db->execute(u"UPDATE DWGC SET DYID = ?1 WHERE DWGCID = ?2"_s, {cMain, main});
    m_db->execute(u"UPDATE FB SET DYID = ?1 WHERE FBID = ?2"_s, {cFoundation, foundation});
    ui::StructureMatchingDialog dialog(*m_db, control, bidder, project);
    EXPECT_EQ(dialog.windowTitle(), u"匹配工程结构"_s);
    EXPECT_EQ(dialog.tree()->headerItem()->text(0), u"投标人"_s);
    EXPECT_EQ(dialog.tree()->headerItem()->text(1), u"预算造价文件"_s);
    // The counterpart column is indented two spaces per level below the single project, and the
    // unlinked 屋面 shows an empty counterpart.
    EXPECT_EQ(Rows(*dialog.tree()),
              (QStringList{u"土建工程|土建"_s, u"主体|  主体"_s, u"基础|    基础"_s, u"屋面|"_s}));
    EXPECT_TRUE(dialog.closeButton()->isDefault());
}

TEST_F(MatchingStructureDialogTest, PickListOffersTheNodesOfTheRowsLevel)
{
    m_db->execute(u"UPDATE GCXM SET DYID = ?1 WHERE DXGCID = ?2"_s, {cCivil, civil});
    m_db->execute(u"UPDATE DWGC SET DYID = ?1 WHERE DWGCID = ?2"_s, {cMain, main});
    ui::StructureMatchingDialog dialog(*m_db, control, bidder, project);
    QTreeWidget& tree = *dialog.tree();
    // Selecting a single-project row fills the pick list with the control price's single projects,
    // numbered in order, with the linked 土建 current.
    tree.setCurrentItem(tree.topLevelItem(0));
    ASSERT_NE(dialog.pickList(), nullptr);
    EXPECT_EQ(Entries(*dialog.pickList()), (QStringList{u"1、土建="_s % QString::number(cCivil),
                                                        u"2、安装="_s % QString::number(cInstall)}));
    EXPECT_EQ(dialog.pickList()->currentIndex(), 0);
    // child(0)->child(1) is 屋面. The list now offers the divisions under 主体, the counterpart of the
    // row's parent, indented as in the tree. No entry is current because 屋面 is unlinked.
    tree.setCurrentItem(tree.topLevelItem(0)->child(0)->child(1));
    EXPECT_EQ(Entries(*dialog.pickList()), (QStringList{u"    1、基础="_s % QString::number(cFoundation),
                                                        u"    2、屋面="_s % QString::number(cRoof)}));
    EXPECT_EQ(dialog.pickList()->currentIndex(), -1);
}

TEST_F(MatchingStructureDialogTest, ChoosingASingleProjectRematchesEverythingBelowByName)
{
    // No links are preset here, so every bidder node starts unlinked.
    ui::StructureMatchingDialog dialog(*m_db, control, bidder, project);
    dialog.tree()->setCurrentItem(dialog.tree()->topLevelItem(0));
    // Entry 0 is 土建. Choosing it also links 主体 and 屋面 to the control nodes of the same name.
    dialog.chooseEntry(0);
    EXPECT_EQ(link(u"GCXM"_s, u"DXGCID"_s, civil), cCivil);
    EXPECT_EQ(link(u"DWGC"_s, u"DWGCID"_s, main), cMain);
    EXPECT_EQ(link(u"FB"_s, u"FBID"_s, roof), cRoof);
    EXPECT_EQ(Rows(*dialog.tree()),
              (QStringList{u"土建工程|土建"_s, u"主体|  主体"_s, u"基础|    基础"_s, u"屋面|    屋面"_s}));
    // Selection stays on the row that was matched.
    ASSERT_NE(dialog.tree()->currentItem(), nullptr);
    EXPECT_EQ(ui::StructureNodeKey(*dialog.tree()->currentItem()), civil);
}

TEST_F(MatchingStructureDialogTest, ChoosingADivisionLinksOnlyThatRow)
{
    m_db->execute(u"UPDATE GCXM SET DYID = ?1 WHERE DXGCID = ?2"_s, {cCivil, civil});
    m_db->execute(u"UPDATE DWGC SET DYID = ?1 WHERE DWGCID = ?2"_s, {cMain, main});
    ui::StructureMatchingDialog dialog(*m_db, control, bidder, project);
    dialog.tree()->setCurrentItem(dialog.tree()->topLevelItem(0)->child(0)->child(0));
    // Entry 1 under 主体 is 屋面, so 基础 is linked to the control 屋面 while the bidder's 屋面 keeps 0.
    dialog.chooseEntry(1);
    EXPECT_EQ(link(u"FB"_s, u"FBID"_s, foundation), cRoof);
    EXPECT_EQ(link(u"FB"_s, u"FBID"_s, roof), 0);
}

TEST_F(MatchingStructureDialogTest, AutoMatchButtonLinksByNameThenOrder)
{
    ui::StructureMatchingDialog dialog(*m_db, control, bidder, project);
    // Without presets 土建工程 has no name match, so its link to 土建 comes from position, and the rows
    // below then match by name.
    dialog.autoMatchButton()->click();
    EXPECT_EQ(link(u"GCXM"_s, u"DXGCID"_s, civil), cCivil);
    EXPECT_EQ(Rows(*dialog.tree()),
              (QStringList{u"土建工程|土建"_s, u"主体|  主体"_s, u"基础|    基础"_s, u"屋面|    屋面"_s}));
}

TEST_F(MatchingStructureDialogTest, PickingFromTheListWritesTheLinkAndOffersTheRowAgain)
{
    ui::StructureMatchingDialog dialog(*m_db, control, bidder, project);
    QTreeWidget& tree = *dialog.tree();
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    EXPECT_EQ(dialog.pickList()->count(), 0); // its single project has no counterpart yet
    tree.setCurrentItem(tree.topLevelItem(0));
    // Emitting activated takes the same path as a user pick. processEvents lets any queued
    // handling finish before the database is read.
    Q_EMIT dialog.pickList()->activated(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(link(u"GCXM"_s, u"DXGCID"_s, civil), cInstall);
    EXPECT_EQ(link(u"DWGC"_s, u"DWGCID"_s, main), 0); // 安装 has no unit project named 主体
    ASSERT_NE(dialog.pickList(), nullptr);
    // The list is rebuilt for the same row with the new link current; index 1 is 安装.
    EXPECT_EQ(dialog.pickList()->currentIndex(), 1);
    EXPECT_EQ(tree.topLevelItem(0)->text(1), u"安装"_s);
}

TEST_F(MatchingStructureDialogTest, ColumnsShareTheTreeWidth)
{
    ui::StructureMatchingDialog dialog(*m_db, control, bidder, project);
    dialog.resize(800, 500);
    // The dialog is shown and events are processed first so the tree has its laid-out width.
    dialog.show();
    QCoreApplication::processEvents();
    // Each column is expected to take half the tree's width less 20 pixels; a tree 780 pixels wide
    // would give 370 for both columns.
    const int half = dialog.tree()->width() / 2 - 20;
    EXPECT_EQ(dialog.tree()->columnWidth(0), half);
    EXPECT_EQ(dialog.tree()->columnWidth(1), half);
}
