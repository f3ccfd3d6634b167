/*
 * Drives the non-standard import dialog with a bidder file whose two unit projects sit under one
 * single project, while the control price splits them over two single projects. The fixture builds
 * a fresh project database in a temporary folder, registers the control price from a written file,
 * registers the bidder, and writes the reshaped bid file beside it. The test queues that file on
 * the scripted prompter and imports it. It checks the automatic placement, then redoes the
 * placement by hand with auto-match cleared, and confirms. The outcome is read straight from the
 * DWGC and GCMS tables.
 */
#include "ShellTestSupport.h"

#include "core/ScriptedPrompter.h"
#include "registration/BidderRegistration.h"
#include "registration/ControlProject.h"
#include "registration/NonStandardImportDialog.h"
#include "registration/NonStandardStructure.h"
#include "samples/BidFileBuilder.h"
#include "samples/BidFileWriter.h"
#include "store/Database.h"
#include "store/Schema.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace bidreview;

namespace {

// A control price of two single projects ("土建" and "安装", one unit project each) and a bidder
// whose file holds both unit projects under one single project.
class NonStandardImportDialogUi : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The schema must exist before the PARAM insert, and the control project is added before
        // the bidder is registered, so the dialog opened later finds both.
        db = std::make_unique<store::Database>(dir.filePath(u"project.mdb"_s), store::Database::Mode::Create);
        store::CreateProjectSchema(*db);
        db->execute(u"INSERT INTO PARAM (BZJXS, K1DECIMAL) VALUES (5, 2)"_s);
        samples::ControlPriceShape shape;
        shape.projectName = u"综合楼"_s;
        shape.singleProjects = 2;
        shape.unitProjectsPerSingle = 1;
        shape.divisionsPerUnit = 2;
        shape.itemsPerDivision = 2;
        shape.quotasPerItem = 0;
        shape.resourcesPerUnit = 3;
        samples::BidDescription control = samples::BidFileBuilder::controlPrice(shape);
        // The builder's default names are replaced so each unit project carries its own name and
        // specialty, which the test later reads back from the adjusted tree.
        control.singleProjects[0].name = u"教学楼"_s;
        control.singleProjects[1].name = u"实验楼"_s;
        control.singleProjects[0].unitProjects[0].name = u"土建"_s;
        control.singleProjects[0].unitProjects[0].specialty = u"建筑工程"_s;
        control.singleProjects[1].unitProjects[0].name = u"安装"_s;
        control.singleProjects[1].unitProjects[0].specialty = u"安装工程"_s;
        const QString controlFile = write(control, u"控制价.xml"_s);
        ASSERT_TRUE(
            registration::AddControlProject(*db, control.projectName, controlFile, {}, prompter).ok());
        bidder = registration::RegisterBidder(*db, u"甲建筑公司"_s);

        samples::BidderDeviation deviation;
        deviation.bidderName = u"甲建筑公司"_s;
        samples::BidDescription bid = samples::BidFileBuilder::bidderCopy(control, deviation);
        bid.singleProjects[0].name = u"全部工程"_s;
        // Appending the second single project's unit projects to the first and then dropping the
        // second leaves one single project holding both, in the control's order.
        bid.singleProjects[0].unitProjects.append(bid.singleProjects[1].unitProjects);
        bid.singleProjects.removeLast();
        bidFile = write(bid, u"甲.xml"_s);
    }

    // Saves without consumption data and returns the same path it wrote to, inside the temporary
    // folder.
    QString write(const samples::BidDescription& bid, const QString& name)
    {
        samples::WriteOptions options;
        options.consumption = false;
        samples::BidFileWriter::save(bid, dir.filePath(name), options);
        return dir.filePath(name);
    }
    int linkedUnits()
    {
        // IFNULL makes a NULL DYID count like zero, so only DWGC rows of this bidder that point
        // somewhere are counted.
        return db->scalar(u"SELECT COUNT(*) FROM DWGC WHERE TBRID=?1 AND IFNULL(DYID,0)<>0"_s, {bidder})
            .toInt();
    }

    QTemporaryDir dir;
    std::unique_ptr<store::Database> db;
    core::ScriptedPrompter prompter;
    qint64 bidder = 0;
    QString bidFile;
};

// Returns a single project under the first top-level item, so the tree must already have its
// project root.
QTreeWidgetItem* Single(QTreeWidget& tree, int index)
{
    return tree.topLevelItem(0)->child(index);
}

} // namespace

TEST_F(NonStandardImportDialogUi, ImportMatchPlaceAndConfirm)
{
    ui::NonStandardImportDialog dialog(*db, prompter, bidder, {});
    dialog.show();
    QTreeWidget& adjusted = *dialog.adjustedTree();
    QTreeWidget& staged = *dialog.stagedTree();
    ASSERT_EQ(dialog.controlTree()->topLevelItemCount(), 1);
    // Before any import the adjusted tree already holds the control's two single projects.
    ASSERT_EQ(adjusted.topLevelItem(0)->childCount(), 2)
        << "the control's single projects are given to the bidder";

    // The scripted prompter hands this path to the import button's file choice, so the click needs
    // no user.
    prompter.queueFiles({bidFile});
    dialog.button(u"导入XML"_s)->click();
    ASSERT_EQ(staged.topLevelItemCount(), 1);
    // With auto-match on, each unit project lands under the single project whose unit name
    // matches.
    EXPECT_EQ(Single(adjusted, 0)->child(0)->text(0), u"土建"_s);
    EXPECT_EQ(Single(adjusted, 1)->child(0)->text(0), u"安装"_s);
    if (const QString folder = shelltest::ShotsFolder(); !folder.isEmpty()) {
        EXPECT_TRUE(dialog.grab().save(folder + u"/non-standard-import.png"_s));
    }

    // By hand: the unit projects placed under the single projects one by one.
    dialog.findChild<QCheckBox*>(u"chkAutoMatch"_s)->setChecked(false);
    // Clearing auto-match empties the placements, so the manual steps below start from nothing.
    ASSERT_EQ(Single(adjusted, 0)->childCount(), 0);
    QTreeWidgetItem* stagedUnit = staged.topLevelItem(0)->child(0)->child(0);
    adjusted.setCurrentItem(Single(adjusted, 0));
    // Column 2 of the staged tree holds the tick the add button reads.
    stagedUnit->setCheckState(2, Qt::Checked);
    dialog.button(u"增加选择<<"_s)->click();
    EXPECT_EQ(stagedUnit->checkState(2), Qt::Unchecked) << "ticks are cleared after adding";
    stagedUnit->setCheckState(2, Qt::Checked);
    dialog.button(u"增加选择<<"_s)->click();
    // Adding a unit already placed is refused with a message naming it, and the count stays at
    // one.
    EXPECT_EQ(prompter.messages().last(), u"单位工程“土建”已经被添加，请选择其他单位工程"_s);
    ASSERT_EQ(Single(adjusted, 0)->childCount(), 1);
    adjusted.setCurrentItem(Single(adjusted, 1));
    staged.topLevelItem(0)->child(0)->child(1)->setCheckState(2, Qt::Checked);
    dialog.button(u"增加选择<<"_s)->click();
    ASSERT_EQ(Single(adjusted, 1)->childCount(), 1);

    // Confirming writes both links for the bidder and leaves no GCMS rows under the staging owner.
    dialog.button(u"确定(&O)"_s)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(linkedUnits(), 2);
    EXPECT_EQ(
        db->scalar(u"SELECT COUNT(*) FROM GCMS WHERE TBRID=?1"_s, {registration::kStagingOwner}).toInt(), 0);
}
