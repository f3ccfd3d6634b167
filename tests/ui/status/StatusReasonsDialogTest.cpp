/*
 * Tests RejectionReasonsDialog, which lists the project's rejection-reason catalogue from table
 * FByS with a tick box per row for one bidder. It also tests the memo helpers that show and save
 * the selected bidder's reasons. A fixture opens a fresh project, replaces the catalogue with
 * three reasons and adds one bidder to TBR whose stored reasons are 旧原因. OK writes the ticked
 * reasons joined in catalogue order, and a double-click with nothing ticked empties them. Cancel
 * writes nothing, and the ID column numbers the rows 1, 2, 3 whatever the stored ids are.
 */
#include "ShellTestSupport.h"
#include "grid/GridModel.h"
#include "grid/GridSelect.h"
#include "grid/GridView.h"
#include "review/status/RejectionReasons.h"
#include "status/RejectionReasonsDialog.h"
#include "status/ReviewBidders.h"
#include "store/Database.h"
#include "store/ProjectLifecycle.h"
#include "store/ProjectRegistry.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using bidreview::ui::RejectionReasonsDialog;

namespace {

// Stored with ids 1, 2 and 3, which sets the catalogue order.
const QStringList kReasons{u"未按规定密封"_s, u"投标报价高于最高限价"_s, u"未提交投标保证金"_s};

// An open project with a catalogue of three reasons and one bidder whose reasons are "旧原因".
struct ReasonsProject : shelltest::Home
{
    // Row id of the inserted bidder, taken from lastInsertId.
    qint64 bidder = 0;

    ReasonsProject()
    {
        bidreview::store::ProjectInput input;
        input.name = u"测试工程"_s;
        input.number = u"10000"_s;
        // The id returned by CreateProject goes straight to OpenProject; a failure to open fails
        // the test.
        EXPECT_TRUE(bidreview::store::OpenProject(*data, bidreview::store::CreateProject(*data, input)));
        bidreview::store::Database& db = data->project();
        // Emptying FByS first removes any reasons a new project starts with, so the grid holds
        // exactly three rows.
        db.execute(u"DELETE FROM FByS"_s);
        for (int i = 0; i < kReasons.size(); ++i)
            db.execute(u"INSERT INTO FByS (ID, FByY) VALUES (?1, ?2)"_s, {i + 1, kReasons.at(i)});
        // The bidder starts with reasons that are not in the catalogue, so a test can tell whether
        // anything was written.
        db.execute(u"INSERT INTO TBR (IsYSZJ, TBR, FBLX, FByS) VALUES (0, ?1, 0, ?2)"_s,
                   {u"甲公司"_s, u"旧原因"_s});
        bidder = db.lastInsertId();
    }

    // Reads the bidder's stored reasons back from the project database.
    QString reasons() { return bidreview::review::RejectionReasons(data->project(), bidder); }
};

// Ticks a row by setting the check state of its IFSEL cell through the model.
void Tick(RejectionReasonsDialog& dialog, int row)
{
    auto* model = dialog.grid()->gridModel();
    const int column = bidreview::ui::FindColumnById(*dialog.grid(), u"IFSEL"_s);
    ASSERT_GE(column, 0);
    ASSERT_TRUE(model->setData(model->index(row, column), Qt::Checked, Qt::CheckStateRole));
}

} // namespace

TEST(StatusReasonsDialog, ConfirmingWritesTheTickedReasonsJoinedInCatalogueOrder)
{
    ReasonsProject project;
    RejectionReasonsDialog dialog(*project.data, project.bidder);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), u"设置废标原因"_s);
    EXPECT_TRUE(dialog.okButton()->isDefault());
    ASSERT_EQ(dialog.grid()->gridModel()->dataRowCount(), 3);

    // Ticking row 2 before row 0 shows that the result follows catalogue order, not tick order.
    Tick(dialog, 2);
    Tick(dialog, 0);
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(project.reasons(), bidreview::review::JoinRejectionReasons({kReasons.at(0), kReasons.at(2)}));
    // The separator is ";" followed by CR LF, giving 未按规定密封;\r\n未提交投标保证金.
    EXPECT_EQ(project.reasons(), kReasons.at(0) + u";\r\n"_s + kReasons.at(2));
}

TEST(StatusReasonsDialog, ADoubleClickWithNothingTickedEmptiesTheReasons)
{
    ReasonsProject project;
    RejectionReasonsDialog dialog(*project.data, project.bidder);
    dialog.show();
    const int column = bidreview::ui::FindColumnById(*dialog.grid(), u"FByY"_s);
    ASSERT_GE(column, 0);
    // Clicks and then double-clicks the reason cell of row 1 without ticking any box.
    const QRect cell = dialog.grid()->visualRect(dialog.grid()->gridModel()->index(1, column));
    QTest::mouseClick(dialog.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(dialog.grid()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(project.reasons().isEmpty());
}

TEST(StatusReasonsDialog, CancellingWritesNothing)
{
    ReasonsProject project;
    RejectionReasonsDialog dialog(*project.data, project.bidder);
    dialog.show();
    // A tick followed by cancel must leave 旧原因 in place.
    Tick(dialog, 1);
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);

    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(project.reasons(), u"旧原因"_s);
}

TEST(StatusReasonsDialog, TheMemoShowsAndSavesTheSelectedBiddersReasons)
{
    ReasonsProject project;
    // A grid with TBRID and TBR columns is filled by LoadReviewBidders; the 8 is passed as given.
    bidreview::ui::GridView grid(u"asgTBR"_s);
    bidreview::core::GridColumn key;
    key.xmlAttrName = key.ColID = u"TBRID"_s;
    bidreview::core::GridColumn name;
    name.xmlAttrName = name.ColID = u"TBR"_s;
    grid.applyColumns({key, name});
    bidreview::ui::LoadReviewBidders(grid, *project.data, 8);
    ASSERT_EQ(grid.gridModel()->dataRowCount(), 1);
    grid.selectGridRow(0);

    QPlainTextEdit memo;
    // The memo shows the selected bidder's stored reasons, and the same text comes back whether
    // the third argument is 0 or 5.
    bidreview::ui::ShowRejectionReasons(grid, project.data->project(), 0, memo);
    EXPECT_EQ(memo.toPlainText(), u"旧原因"_s);
    bidreview::ui::ShowRejectionReasons(grid, project.data->project(), 5, memo);
    EXPECT_EQ(memo.toPlainText(), u"旧原因"_s);

    // Saving writes the given text as the selected bidder's reasons.
    EXPECT_TRUE(bidreview::ui::SaveRejectionReasons(grid, project.data->project(), u"新原因"_s));
    EXPECT_EQ(project.reasons(), u"新原因"_s);
}

// The reasons are numbered 1, 2, 3 whatever their ids, and a long reason wraps onto more lines.
TEST(StatusReasonsDialog, NumbersTheRowsAndWrapsLongReasons)
{
    ReasonsProject project;
    const QString longReason = u"投标文件未按招标文件规定的格式填写，且关键内容字迹模糊、无法辨认，"_s
                               u"或者投标报价中的分部分项工程量清单与招标文件提供的工程量清单不一致"_s;
    // Moving id 3 to 7 leaves a gap in the ids, yet the ID column must still read 1, 2, 3.
    project.data->project().execute(u"UPDATE FByS SET ID=7 WHERE ID=3"_s);
    // Row 2's reason is made long enough to wrap.
    project.data->project().execute(u"UPDATE FByS SET FByY=?1 WHERE ID=2"_s, {longReason});
    RejectionReasonsDialog dialog(*project.data, project.bidder);
    dialog.show();
    // Events are processed so that row heights are computed before they are read.
    QCoreApplication::processEvents();
    const bidreview::ui::GridView& grid = *dialog.grid();
    const int number = bidreview::ui::FindColumnById(grid, u"ID"_s);
    ASSERT_GE(number, 0);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(grid.gridModel()->text(r, number), QString::number(r + 1));
    EXPECT_GT(grid.rowHeight(1), grid.rowHeight(0)) << "the long reason on several lines";
    EXPECT_TRUE(grid.wordWrap());
    // A picture is saved only when a shots folder is set.
    if (const QString folder = shelltest::ShotsFolder(); !folder.isEmpty()) {
        EXPECT_TRUE(dialog.grab().save(folder + u"/rejection-reasons.png"_s));
    }
}
