/*
 * Exercises the batch bidder import dialog against the demo project's folders. It covers the
 * folder search, how bidder and file rows are drawn and edited, cascading ticks, saving and
 * reopening a list, and the import itself with its stops, reruns and failures. BatchHome registers
 * the demo control price and builds the workspace that the dialog's screen context needs. The free
 * helpers find bidders and files in the dialog's BidderFileList, click cells through the real
 * viewport, and flatten the visible tree into text for comparison. Results are read from the list,
 * the displayed cells and the TBR and GCMS tables. The parameterised cases break the folder layout
 * and check what the dialog then lists and says.
 */
#include "ParamNames.h"
#include "ProjectTestSupport.h"
#include "grid/GridColors.h"
#include "grid/GridDelegate.h"
#include "grid/TreeListView.h"
#include "registration/BatchBidderImportDialog.h"
#include "registration/BatchBidderTree.h"
#include "registration/BatchImport.h"
#include "registration/ControlProject.h"
#include "workspace/ProjectWorkspace.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using bidreview::registration::BidderFileList;
using bidreview::ui::BatchBidderImportDialog;
using bidreview::ui::BatchTreeStyle;

namespace {

// The demo's files with the control price registered, and a workspace for the screen context.
struct BatchHome
{
    shelltest::ProjectHome project;
    std::unique_ptr<bidreview::ui::ProjectWorkspace> workspace;
    // Stays 0 when the home is built without a control price.
    qint64 controlProject = 0;

    explicit BatchHome(bool withControlPrice = true)
    {
        // Without a control price no project is added; the workspace is built after any
        // registration, from the project's data and settings.
        if (withControlPrice) {
            const auto added =
                bidreview::registration::AddControlProject(project.db(), project.files.controlProjectName,
                                                           project.files.controlFile, {}, project.prompter);
            EXPECT_TRUE(added.ok()) << added.failure.toStdString();
            controlProject = added.projectId;
        }
        workspace = std::make_unique<bidreview::ui::ProjectWorkspace>(*project.data, project.settings);
    }

    // Each call builds a fresh context from the home's data, settings and workspace, so the home
    // must outlive any dialog given it.
    bidreview::ui::ScreenContext context() { return {*project.data, project.settings, *workspace}; }
    // Rows with a nonzero IsYSZJ are left out, so only bidders count.
    int registeredBidders() { return project.count(u"SELECT count(*) FROM TBR WHERE IsYSZJ=0"_s); }
    QString bidderFolder(int demoBidder) const
    {
        // A demo bidder's folder is the folder holding its bid file.
        return QFileInfo(project.files.bidders.at(demoBidder).file).absolutePath();
    }
    // A second bid file in the bidder's folder whose name matches no control-price project.
    QString addStrayFile(int demoBidder)
    {
        // The name keeps the "(投标报价).xml" ending but names a project the control price does not
        // have, so the search lists it without assigning it. The copy fails, and the expectation
        // with it, if the file already exists.
        const QString path = bidderFolder(demoBidder) + u"/附属工程(投标报价).xml"_s;
        EXPECT_TRUE(QFile::copy(project.files.bidders.at(demoBidder).file, path));
        return path;
    }
};

int BidderIndex(const BidderFileList& list, const QString& name)
{
    // Returns the first bidder whose tbrmc matches, or -1 when none does.
    for (int b = 0; b < list.bidders().size(); ++b)
        if (list.bidders().at(b).tbrmc == name)
            return b;
    return -1;
}

int FileIndex(const BidderFileList& list, int bidder, const QString& path)
{
    const auto& files = list.bidders().at(bidder).files;
    // Comparing QFileInfo objects rather than strings lets the stored file name and the given path
    // differ in spelling and still match.
    for (int f = 0; f < files.size(); ++f)
        if (QFileInfo(files.at(f).tbrFileName) == QFileInfo(path))
            return f;
    return -1;
}

void ClickCell(BatchBidderImportDialog& dialog, const QModelIndex& cell)
{
    bidreview::ui::TreeListView* tree = dialog.tree();
    // Scrolling first keeps the cell's visual rectangle inside the viewport, so the click lands on
    // it and goes through the same mouse handling a user's click would.
    tree->scrollTo(cell);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(cell).center());
}

bool IsTicked(const BatchBidderImportDialog& dialog, int bidder, int file)
{
    // A row with no check state gives an invalid value, whose toInt of 0 equals Qt::Unchecked, so
    // bidder rows read as not ticked.
    return dialog.cell(bidder, file, u"isimport"_s).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// What the user sees: per row its level, expansion, every column's text and the file's tick.
QStringList VisibleTree(const BatchBidderImportDialog& dialog)
{
    const QAbstractItemModel* model = dialog.tree()->model();
    // Each cell prints as display text, a slash, then its check state (empty when it has none),
    // and the cells are joined with '|'.
    auto rowText = [&](const QModelIndex& first) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c) {
            const QModelIndex cell = first.siblingAtColumn(c);
            cells << cell.data().toString() + u'/' + cell.data(Qt::CheckStateRole).toString();
        }
        return cells.join(u'|');
    };
    QStringList rows;
    for (int b = 0; b < model->rowCount(); ++b) {
        const QModelIndex bidder = model->index(b, 0);
        // Bidder rows also carry whether they are expanded, so expansion differences show up in
        // the comparison.
        rows << u"B%1 "_s.arg(dialog.tree()->isExpanded(bidder)) + rowText(bidder);
        // Only two levels exist, so each file row is printed indented under its bidder.
        for (int f = 0; f < model->rowCount(bidder); ++f)
            rows << u"  F "_s + rowText(model->index(f, 0, bidder));
    }
    return rows;
}

} // namespace

TEST(RegistrationBatchDialog, SearchListsEveryBidderFolderButTheTendereeWithTheirProjectsAssigned)
{
    BatchHome home;
    BatchBidderImportDialog dialog(home.context());
    const BidderFileList& list = dialog.fileList();

    // Every demo bidder is found, and the tenderer's folder is not listed as one.
    ASSERT_EQ(list.bidders().size(), home.project.files.bidders.size());
    EXPECT_EQ(list.bidders().size(), 6);
    EXPECT_EQ(BidderIndex(list, home.project.files.folders.tendererFolder), -1);
    for (const auto& demo : home.project.files.bidders) {
        const int b = BidderIndex(list, demo.name);
        ASSERT_GE(b, 0) << demo.name.toStdString();
        const auto& bidder = list.bidders().at(b);
        // A fresh search ticks each bidder and each file, and assigns the file to the control
        // project by its name.
        EXPECT_TRUE(bidder.isImport);
        ASSERT_EQ(bidder.files.size(), 1);
        EXPECT_TRUE(bidder.files.at(0).isImport);
        // "<project>(投标报价).xml" belongs to the control-price project of that name.
        EXPECT_EQ(bidder.files.at(0).zbrFileName, home.project.files.controlProjectName);
        EXPECT_EQ(bidder.files.at(0).dyid, home.controlProject);

        // Bidder rows are numbered from 1 in list order, while file rows restart at 1 inside each
        // bidder.
        EXPECT_EQ(dialog.cellText(b, -1, u"xh"_s), QString::number(b + 1));
        EXPECT_EQ(dialog.cellText(b, -1, u"tbrfilename"_s), demo.name);
        // A bidder's tick is shown as text and carries no check state; only file rows have a real
        // checkbox.
        EXPECT_EQ(dialog.cellText(b, -1, u"isimport"_s), u"是"_s);
        EXPECT_FALSE(dialog.cell(b, -1, u"isimport"_s).data(Qt::CheckStateRole).isValid());
        EXPECT_EQ(dialog.cellText(b, 0, u"xh"_s), u"1"_s);
        EXPECT_EQ(dialog.cellText(b, 0, u"tbrfilename"_s), QFileInfo(demo.file).fileName());
        EXPECT_EQ(dialog.cellText(b, 0, u"zbrfilename"_s), home.project.files.controlProjectName);
        EXPECT_TRUE(IsTicked(dialog, b, 0));
    }
    const int project = dialog.columnOf(u"zbrfilename"_s);
    // The project drop-down offers only the registered control project.
    EXPECT_EQ(dialog.tree()->gridDelegate()->comboItems(project),
              QStringList{home.project.files.controlProjectName});
    // Searching and displaying register no bidder.
    EXPECT_EQ(home.registeredBidders(), 0);
}

TEST(RegistrationBatchDialog, RowsAreDrawnAndEditablePerKind)
{
    BatchHome home;
    BatchBidderImportDialog dialog(home.context());
    const QModelIndex bidderName = dialog.cell(0, -1, u"tbrfilename"_s);
    const QModelIndex fileName = dialog.cell(0, 0, u"tbrfilename"_s);
    const QModelIndex bidderProject = dialog.cell(0, -1, u"zbrfilename"_s);
    const QModelIndex fileProject = dialog.cell(0, 0, u"zbrfilename"_s);

    // Bidder rows are bold with the batch style's own colours, while file rows get the file
    // background.
    EXPECT_TRUE(bidderName.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(bidderName.data(Qt::ForegroundRole).value<QColor>(), BatchTreeStyle::kBidderText);
    EXPECT_EQ(bidderName.data(Qt::BackgroundRole).value<QColor>(), BatchTreeStyle::kBidderBackground);
    EXPECT_EQ(fileName.data(Qt::BackgroundRole).value<QColor>(), BatchTreeStyle::kFileBackground);
    // The file name cannot be edited: drawn in the settings' colour for such columns.
    EXPECT_EQ(fileName.data(Qt::ForegroundRole).value<QColor>(),
              bidreview::ui::GridColorsFrom(home.project.settings).readOnlyText);

    // Only a file row's project cell can be edited, and only a file row's tick can be checked by
    // the user.
    EXPECT_FALSE(bidderProject.flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(fileProject.flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(fileName.flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(dialog.cell(0, 0, u"isimport"_s).flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(dialog.cell(0, -1, u"isimport"_s).flags() & Qt::ItemIsUserCheckable);
}

TEST(RegistrationBatchDialog, TicksCascadeAndTheTreeKeepsExpansionAndSelection)
{
    BatchHome home;
    // The stray file gives this bidder two files, so the cascade can tick one without the other.
    home.addStrayFile(0);
    BatchBidderImportDialog dialog(home.context());
    dialog.show();
    const int b = BidderIndex(dialog.fileList(), home.project.files.bidders.at(0).name);
    ASSERT_GE(b, 0);
    ASSERT_EQ(dialog.fileList().bidders().at(b).files.size(), 2);

    // Expanding is remembered in the list and survives the rebuild after every tick.
    dialog.tree()->expand(dialog.cell(b, -1, u"xh"_s));
    // Expansion done through the view is written back into the list.
    EXPECT_TRUE(dialog.fileList().bidders().at(b).isExpanded);

    ClickCell(dialog, dialog.cell(b, -1, u"isimport"_s)); // untick the bidder: its files follow
    EXPECT_FALSE(dialog.fileList().bidders().at(b).isImport);
    EXPECT_EQ(dialog.cellText(b, -1, u"isimport"_s), u"否"_s);
    EXPECT_FALSE(IsTicked(dialog, b, 0));
    EXPECT_FALSE(IsTicked(dialog, b, 1));
    // The tree is rebuilt after a tick, yet the bidder stays expanded and stays the current row.
    EXPECT_TRUE(dialog.tree()->isExpanded(dialog.cell(b, -1, u"xh"_s)));
    EXPECT_EQ(bidreview::ui::BatchTreeRowAt(dialog.tree()->currentIndex()).bidder, b);

    ClickCell(dialog, dialog.cell(b, 1, u"isimport"_s)); // one file ticks its bidder again
    EXPECT_TRUE(dialog.fileList().bidders().at(b).isImport);
    EXPECT_EQ(dialog.cellText(b, -1, u"isimport"_s), u"是"_s);
    EXPECT_TRUE(IsTicked(dialog, b, 1));
    EXPECT_FALSE(IsTicked(dialog, b, 0));
    const auto selected = bidreview::ui::BatchTreeRowAt(dialog.tree()->currentIndex());
    EXPECT_EQ(selected.bidder, b);
    // After the file click the current row is that file, not its bidder.
    EXPECT_EQ(selected.file, 1);

    ClickCell(dialog, dialog.cell(b, 1, u"isimport"_s)); // unticking a file changes only the file
    EXPECT_FALSE(IsTicked(dialog, b, 1));
    EXPECT_TRUE(dialog.fileList().bidders().at(b).isImport);

    dialog.tree()->collapse(dialog.cell(b, -1, u"xh"_s));
    // Collapsing is written back into the list just as expanding is.
    EXPECT_FALSE(dialog.fileList().bidders().at(b).isExpanded);
}

TEST(RegistrationBatchDialog, ChoosingAProjectInTheDropDownAssignsTheFile)
{
    BatchHome home;
    const QString stray = home.addStrayFile(2);
    BatchBidderImportDialog dialog(home.context());
    dialog.show();
    const int b = BidderIndex(dialog.fileList(), home.project.files.bidders.at(2).name);
    const int f = FileIndex(dialog.fileList(), b, stray);
    ASSERT_GE(f, 0);
    // The stray file starts unassigned with an empty project cell.
    EXPECT_FALSE(dialog.fileList().bidders().at(b).files.at(f).isAssigned());
    EXPECT_EQ(dialog.cellText(b, f, u"zbrfilename"_s), QString());

    const QModelIndex cell = dialog.cell(b, f, u"zbrfilename"_s);
    dialog.tree()->scrollTo(cell);
    dialog.tree()->setCurrentIndex(cell);
    // Opening the editor puts a combo box inside the viewport, and the test takes the first one it
    // finds there.
    dialog.tree()->edit(cell);
    auto* combo = dialog.tree()->viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    combo->setCurrentText(home.project.files.controlProjectName);
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents(); // the delegate commits on the next turn of the loop

    // Choosing a name also sets dyid to that project's id, and both cells show the new values.
    const auto& file = dialog.fileList().bidders().at(b).files.at(f);
    EXPECT_EQ(file.zbrFileName, home.project.files.controlProjectName);
    EXPECT_EQ(file.dyid, home.controlProject);
    EXPECT_EQ(dialog.cellText(b, f, u"zbrfilename"_s), home.project.files.controlProjectName);
    EXPECT_EQ(dialog.cellText(b, f, u"dyid"_s), QString::number(home.controlProject));
}

TEST(RegistrationBatchDialog, AListSavedAndOpenedAgainShowsTheSameTree)
{
    BatchHome home;
    home.addStrayFile(1);
    const QString listFile = home.project.dir.filePath(u"投标人文件列表.xml"_s);
    BidderFileList saved;
    QStringList shown;
    {
        BatchBidderImportDialog dialog(home.context());
        dialog.show();
        const int b = BidderIndex(dialog.fileList(), home.project.files.bidders.at(1).name);
        // Expanding bidder 1, unticking its first file and unticking bidder 0 make the saved list
        // differ from a fresh search.
        dialog.tree()->expand(dialog.cell(b, -1, u"xh"_s));
        ClickCell(dialog, dialog.cell(b, 0, u"isimport"_s));
        ClickCell(dialog, dialog.cell(0, -1, u"isimport"_s));
        // The queued path answers the save dialog's file choice.
        home.project.prompter.queueFiles({listFile});
        QTest::mouseClick(dialog.button(u"另存为..."_s), Qt::LeftButton);
        ASSERT_TRUE(QFileInfo::exists(listFile));
        saved = dialog.fileList();
        shown = VisibleTree(dialog);
    }
    BatchBidderImportDialog reopened(home.context());
    reopened.show();
    EXPECT_NE(reopened.fileList(), saved); // a fresh search ticks everything
    home.project.prompter.queueFiles({listFile});
    QTest::mouseClick(reopened.button(u"打开..."_s), Qt::LeftButton);
    // Opening restores the same list, the same visible tree including expansion, and what
    // BidderFileList::load reads from the file.
    EXPECT_EQ(reopened.fileList(), saved);
    EXPECT_EQ(VisibleTree(reopened), shown);
    EXPECT_EQ(BidderFileList::load(listFile), saved);
}

TEST(RegistrationBatchDialog, ATickedFileWithoutProjectStopsTheImportAtItsRow)
{
    BatchHome home;
    // The stray file is ticked but unassigned, which the import refuses.
    const QString stray = home.addStrayFile(3);
    BatchBidderImportDialog dialog(home.context());
    dialog.show();
    const int b = BidderIndex(dialog.fileList(), home.project.files.bidders.at(3).name);
    const int f = FileIndex(dialog.fileList(), b, stray);

    QTest::mouseClick(dialog.button(u"开始导入(&O)"_s), Qt::LeftButton);
    // The import shows one message, moves the current row to the offending file, and registers
    // nothing.
    EXPECT_EQ(home.project.prompter.messages(),
              QStringList{QString::fromUtf16(bidreview::registration::kUnassignedFileMessage)});
    const auto focused = bidreview::ui::BatchTreeRowAt(dialog.tree()->currentIndex());
    EXPECT_EQ(focused.bidder, b);
    EXPECT_EQ(focused.file, f);
    EXPECT_EQ(home.registeredBidders(), 0);
    EXPECT_FALSE(dialog.hasImported());
    QTest::mouseClick(dialog.button(u"关闭(&C)"_s), Qt::LeftButton);
    // With nothing imported, closing rejects the dialog.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST(RegistrationBatchDialog, TheImportRegistersTheTickedBiddersAndShowsTheirState)
{
    BatchHome home;
    shelltest::ModalAnswerer answerer;
    BatchBidderImportDialog dialog(home.context());
    dialog.show();
    // Leave one bidder out to see that only ticked ones come in.
    const QString skipped = home.project.files.bidders.at(4).name;
    const int skip = BidderIndex(dialog.fileList(), skipped);
    // Unticking a bidder row unticks its files, so this bidder is left out of the import.
    ClickCell(dialog, dialog.cell(skip, -1, u"isimport"_s));

    QTest::mouseClick(dialog.button(u"开始导入(&O)"_s), Qt::LeftButton);
    EXPECT_EQ(home.project.prompter.messages().value(0),
              QString::fromUtf16(bidreview::registration::kBatchImportDoneMessage))
        << home.project.prompter.messages().join(u'|').toStdString();
    // The completion message goes through the prompter, and nothing reaches the modal answerer.
    EXPECT_TRUE(answerer.messages().isEmpty());

    // Five of the six demo bidders come in, the unticked one is absent, and each registered bidder
    // has a GCZJ above zero.
    EXPECT_EQ(home.registeredBidders(), 5);
    EXPECT_EQ(home.project.count(u"SELECT count(*) FROM TBR WHERE TBR=?1"_s, {skipped}), 0);
    EXPECT_EQ(home.project.count(u"SELECT count(*) FROM TBR WHERE IsYSZJ=0 AND NOT GCZJ>0"_s), 0);
    // The price limits were applied: only the bid above the control price stays out.
    EXPECT_EQ(home.project.count(u"SELECT count(*) FROM TBR WHERE IsYSZJ=0 AND FBLX=3"_s), 1);
    // The one bidder with FBLX 3 is the one whose GCZJ exceeds the row with a nonzero IsYSZJ.
    EXPECT_EQ(home.project.count(u"SELECT count(*) FROM TBR WHERE IsYSZJ=0 AND FBLX=3 AND "
                                 u"GCZJ>(SELECT GCZJ FROM TBR WHERE IsYSZJ<>0)"_s),
              1);

    const QString done = QString::fromUtf16(bidreview::registration::kDoneState);
    // Each imported bidder and its first file show the done state, while the skipped bidder's
    // cells stay empty.
    for (int b = 0; b < dialog.fileList().bidders().size(); ++b) {
        const QString expected = b == skip ? QString() : done;
        EXPECT_EQ(dialog.cellText(b, -1, u"state"_s), expected);
        EXPECT_EQ(dialog.cellText(b, 0, u"state"_s), expected);
    }
    EXPECT_TRUE(dialog.progressLabel()->isVisibleTo(&dialog));
    // The progress label stays visible after the run and counts successes and failures.
    EXPECT_EQ(dialog.progressLabel()->text(), u"导入完成：5 个成功，0 个失败"_s);
    EXPECT_TRUE(dialog.hasImported());
    QTest::mouseClick(dialog.button(u"关闭(&C)"_s), Qt::LeftButton);
    // Once something was imported, closing accepts the dialog.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Starting the import again in the same window must not register every bidder a second time: one
// question for the batch, answered No, skips the registered ones and says so in their rows.
TEST(RegistrationBatchDialog, ARerunAsksOnceAndSkipsTheRegisteredBidders)
{
    BatchHome home;
    shelltest::ModalAnswerer answerer;
    BatchBidderImportDialog dialog(home.context());
    dialog.show();
    QTest::mouseClick(dialog.button(u"开始导入(&O)"_s), Qt::LeftButton);
    // The first run registers all six bidders and needs no answer.
    ASSERT_EQ(home.registeredBidders(), 6);
    // Counting earlier questions first means only questions from the rerun are checked.
    const qsizetype questionsBefore = home.project.prompter.questions().size();
    home.project.prompter.queueAnswers({bidreview::core::Prompter::Answer::No});

    QTest::mouseClick(dialog.button(u"开始导入(&O)"_s), Qt::LeftButton);

    const QStringList questions = home.project.prompter.questions().mid(questionsBefore);
    // One question covers the whole batch and names every registered bidder.
    ASSERT_EQ(questions.size(), 1) << questions.join(u'|').toStdString();
    EXPECT_TRUE(questions.first().startsWith(
        QString::fromUtf16(bidreview::registration::kRegisteredBiddersQuestion)));
    for (const auto& demo : home.project.files.bidders)
        EXPECT_TRUE(questions.first().contains(demo.name)) << demo.name.toStdString();
    // Answering No registers nobody again and marks every bidder row as skipped.
    EXPECT_EQ(home.registeredBidders(), 6);
    const QString skipped = QString::fromUtf16(bidreview::registration::kSkippedState);
    for (int b = 0; b < dialog.fileList().bidders().size(); ++b)
        EXPECT_EQ(dialog.cellText(b, -1, u"state"_s), skipped);
}

TEST(RegistrationBatchDialog, TheProgressLineEndsWithHowManyFilesCameInAndHowManyFailed)
{
    BatchHome home;
    // A bidder whose file is named for the control-price project but is no bid file.
    const QString broken = QFileInfo(home.bidderFolder(0)).absolutePath() + u"/坏文件公司/"_s +
                           home.project.files.controlProjectName + u"(投标报价).xml"_s;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(broken).absolutePath()));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The content is not a bid file, so reading it must fail during the import.
    file.write("not a bid file");
    file.close();
    shelltest::ModalAnswerer answerer;
    BatchBidderImportDialog dialog(home.context());
    dialog.show();
    const int b = BidderIndex(dialog.fileList(), u"坏文件公司"_s);
    ASSERT_GE(b, 0);

    QTest::mouseClick(dialog.button(u"开始导入(&O)"_s), Qt::LeftButton);
    // The six demo files succeed and the broken one fails, and its file row shows the failed
    // state.
    EXPECT_EQ(dialog.progressLabel()->text(), u"导入完成：6 个成功，1 个失败"_s);
    EXPECT_EQ(dialog.cellText(b, 0, u"state"_s), QString::fromUtf16(bidreview::registration::kFailedState));
}

// Ticks of bidder rows are words the committee reads, not the program's own True and False.
TEST(RegistrationBatchDialog, NoCellReadsTrueOrFalse)
{
    BatchHome home;
    BatchBidderImportDialog dialog(home.context());
    dialog.show();
    // Unticking bidder 1 puts both the ticked and the unticked wording on screen. The check
    // ignores case, so no spelling of true or false may appear.
    ClickCell(dialog, dialog.cell(1, -1, u"isimport"_s));
    const QString shown = VisibleTree(dialog).join(u'\n');
    EXPECT_FALSE(shown.contains(u"True"_s, Qt::CaseInsensitive)) << shown.toStdString();
    EXPECT_FALSE(shown.contains(u"False"_s, Qt::CaseInsensitive)) << shown.toStdString();
    EXPECT_EQ(dialog.cellText(0, -1, u"isimport"_s), u"是"_s);
    EXPECT_EQ(dialog.cellText(1, -1, u"isimport"_s), u"否"_s);
}

namespace {

struct FolderCase
{
    // label names the instance, change alters the home before the dialog is built, bidders is the
    // expected number of listed rows, and message tells whether one folder message is expected.
    const char* label;
    std::function<void(BatchHome&)> change;
    int bidders;
    bool message;
};
BIDREVIEW_PRINT_CASE_LABEL(FolderCase);

} // namespace

class RegistrationBatchDialogFolders : public ::testing::TestWithParam<FolderCase>
{
};

TEST_P(RegistrationBatchDialogFolders, WhatTheUserSeesAndTheDatabaseUntouched)
{
    BatchHome home;
    // The folder change happens before the dialog is built, since the dialog searches while it is
    // constructed.
    GetParam().change(home);
    // The GCMS count is taken after the change, so any rows the dialog wrote would show as a
    // difference.
    const int tables = home.project.count(u"SELECT count(*) FROM GCMS"_s);
    BatchBidderImportDialog dialog(home.context());

    EXPECT_EQ(dialog.fileList().bidders().size(), GetParam().bidders);
    // The view shows exactly as many top-level rows as the list holds bidders.
    EXPECT_EQ(dialog.tree()->model()->rowCount(), GetParam().bidders);
    const QStringList messages = home.project.prompter.messages();
    if (GetParam().message) {
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.at(0).startsWith(u"找不到清单数据目录"_s)) << messages.at(0).toStdString();
    } else {
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    }
    // No case registers a bidder or alters GCMS.
    EXPECT_EQ(home.registeredBidders(), 0);
    EXPECT_EQ(home.project.count(u"SELECT count(*) FROM GCMS"_s), tables);
}

INSTANTIATE_TEST_SUITE_P(
    RegistrationBatch, RegistrationBatchDialogFolders,
    ::testing::Values(FolderCase{"MissingBillDataFolder",
                                 [](BatchHome& home) {
                                     // A bill-data folder or base folder that does not exist
                                     // yields an empty list and one message.
                                     home.project.data->parameters().billDataFolder = u"没有这个目录"_s;
                                 },
                                 0, true},
                      FolderCase{"MissingBaseFolder",
                                 [](BatchHome& home) {
                                     home.project.data->parameters().importBaseFolder =
                                         home.project.dir.filePath(u"无"_s);
                                 },
                                 0, true},
                      FolderCase{"NoTendereeFolder",
                                 [](BatchHome& home) {
                                     // Without the tenderer folder all six bidders are still
                                     // listed, silently.
                                     QDir(home.project.files.folders.tendererPath()).removeRecursively();
                                 },
                                 6, false},
                      FolderCase{"OnlyTheTendereeFolder",
                                 [](BatchHome& home) {
                                     // With only the tenderer folder left, nothing is listed and
                                     // nothing is said.
                                     for (int i = 0; i < home.project.files.bidders.size(); ++i)
                                         QDir(home.bidderFolder(i)).removeRecursively();
                                 },
                                 0, false}),
    bidreview::test::NameFromLabel());

// Pictures of the window before and after an import, for a person to look at. Runs only when
// BIDREVIEW_SHOTS_DIR names the folder to write them to.
TEST(RegistrationBatchDialog, RenderTheWindowToPictures)
{
    const QString folder = shelltest::ShotsFolder();
    // Skipped, not failed, when no shots folder is set.
    if (folder.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    BatchHome home;
    home.addStrayFile(2);
    shelltest::ModalAnswerer answerer;
    BatchBidderImportDialog dialog(home.context());
    dialog.show();
    // Expanding every other bidder and setting a current row give the picture both kinds of row.
    for (int b = 0; b < dialog.fileList().bidders().size(); b += 2)
        dialog.tree()->expand(dialog.cell(b, -1, u"xh"_s));
    dialog.tree()->setCurrentIndex(dialog.cell(1, -1, u"xh"_s));
    // Pending events are processed so the grab shows the laid-out window.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(folder + u"/batchbidders-before.png"_s));

    const int b = BidderIndex(dialog.fileList(), home.project.files.bidders.at(2).name);
    // The stray file is taken as the last file of that bidder. A fresh search ticks it, so this
    // click unticks it, and the import does not stop at an unassigned file.
    const int stray = dialog.fileList().bidders().at(b).files.size() - 1;
    ClickCell(dialog, dialog.cell(b, stray, u"isimport"_s));
    QTest::mouseClick(dialog.button(u"开始导入(&O)"_s), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog.grab().save(folder + u"/batchbidders-after.png"_s));
}
