/*
 * Drives the split, merge and bidder-list import dialogs through child widgets found by object
 * name. A ScriptedPrompter stands in for the user: it hands out queued file choices and answers
 * and records every message and question for the checks. ToolFolder copies fixtures into a
 * temporary directory, so the dialogs write their output beside the copies. The final test grabs
 * pictures of the three windows and runs only when a shots folder is set.
 */
#include "ProjectTestSupport.h"
#include "ShellTestSupport.h"
#include "bidfile/MergeBidFiles.h"
#include "bidfile/MergeBidFilesDialog.h"
#include "bidfile/SplitBidFile.h"
#include "bidfile/SplitBidFileDialog.h"
#include "registration/BidderListImportDialog.h"
#include "registration/ControlProject.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using bidreview::core::Prompter;

namespace {

// BIDREVIEW_TEST_DATA is a string literal that is joined at compile time with "/" to form the
// fixture folder.
QString Fixture(const QString& name)
{
    return QStringLiteral(BIDREVIEW_TEST_DATA "/") + name;
}

// A missing child is recorded as a non-fatal failure but nullptr is still returned, so a caller
// that dereferences the result must be sure the child exists; Click checks first.
template <typename T> T* Child(QWidget& parent, const QString& name)
{
    T* child = parent.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
}

void Click(QWidget& parent, const QString& name)
{
    QPushButton* button = Child<QPushButton>(parent, name);
    // ASSERT in a void helper returns only from Click; the test goes on without the click.
    ASSERT_NE(button, nullptr);
    button->click();
}

// Each test gets its own temporary directory, which is removed with the object. The prompter is
// passed to the dialog, so the queues set here answer the dialog's prompts.
struct ToolFolder
{
    QTemporaryDir dir;
    bidreview::core::ScriptedPrompter prompter;

    // QFile::copy does not overwrite an existing file. The target path is returned even when the
    // copy fails, and the failure is recorded by the EXPECT.
    QString copy(const QString& fixture, const QString& name)
    {
        const QString target = dir.filePath(name);
        EXPECT_TRUE(QFile::copy(Fixture(fixture), target));
        return target;
    }
};

TEST(BidFileToolsUi, SplitDialogWritesTheUnitProjectFilesAndSaysSo)
{
    ToolFolder folder;
    const QString source = folder.copy(u"bidfile/split/two_singles.xml"_s, u"综合楼.xml"_s);
    bidreview::ui::SplitBidFileDialog dialog(folder.prompter);
    EXPECT_EQ(dialog.objectName(), u"TfrmSplitXML"_s);
    EXPECT_EQ(dialog.windowTitle(), u"拆分XML"_s);
    // The queued path answers the file prompt that btnOpen raises, and the edit box then shows it.
    folder.prompter.queueFiles({source});
    Click(dialog, u"btnOpen"_s);
    EXPECT_EQ(Child<QLineEdit>(dialog, u"edtFile"_s)->text(), source);
    // Type index 1 with this two-single fixture gives three written files, among them the
    // attached-unit file checked below.
    Child<QComboBox>(dialog, u"cbbType"_s)->setCurrentIndex(1);
    Click(dialog, u"btnSplit"_s);
    EXPECT_EQ(dialog.written().size(), 3);
    EXPECT_TRUE(QFileInfo::exists(folder.dir.filePath(u"附属(围墙).xml"_s)));
    EXPECT_EQ(folder.prompter.messages().last(), QString::fromUtf16(bidreview::bidfile::kSplitDoneMessage));
}

TEST(BidFileToolsUi, MergeDialogNamesAfterTheMainFileAndMergesTheListedFiles)
{
    ToolFolder folder;
    const QString main = folder.copy(u"bidfile/split/two_singles.xml"_s, u"主.xml"_s);
    const QString second = folder.copy(u"bidfile/split/second_layout.xml"_s, u"从1.xml"_s);
    const QString third = folder.copy(u"bidfile/split/second_layout.xml"_s, u"从2.xml"_s);
    bidreview::ui::MergeBidFilesDialog dialog(folder.prompter);
    EXPECT_EQ(dialog.objectName(), u"TfrmMergeXML"_s);
    folder.prompter.queueFiles({main});
    Click(dialog, u"btnOpenMain"_s);
    // The name box takes the main file's base name without its extension.
    EXPECT_EQ(Child<QLineEdit>(dialog, u"edtName"_s)->text(), u"主"_s);
    // Both paths answer the single multi-file prompt that btnOpenFiles raises, which fills the
    // list with two entries.
    folder.prompter.queueFiles({second, third});
    Click(dialog, u"btnOpenFiles"_s);
    QListWidget* list = Child<QListWidget>(dialog, u"lstFiles"_s);
    ASSERT_EQ(list->count(), 2);
    // Only the selected entry is deleted, which leaves the first added file.
    list->item(1)->setSelected(true);
    Click(dialog, u"btnDelete"_s);
    EXPECT_EQ(list->count(), 1);
    // The slash in the name becomes an underscore in the written file name, as the expected path
    // shows.
    Child<QLineEdit>(dialog, u"edtName"_s)->setText(u"合并/一期"_s);
    Child<QComboBox>(dialog, u"cbbType"_s)->setCurrentIndex(1);
    Click(dialog, u"btnMerge"_s);
    EXPECT_EQ(dialog.written(), folder.dir.filePath(u"合并_一期.xml"_s));
    EXPECT_TRUE(folder.prompter.messages().last().startsWith(u"文件成功合并到"_s));

    // The same name again: the question is asked, and "No" keeps the file.
    folder.prompter.queueAnswers({Prompter::Answer::No});
    // The file's bytes are read before the second merge, so the check after it can show that "No"
    // left the file untouched.
    const QByteArray before = [&] {
        QFile file(dialog.written());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    Click(dialog, u"btnMerge"_s);
    EXPECT_TRUE(folder.prompter.questions().last().endsWith(u"已存在，是否覆盖？"_s));
    QFile file(dialog.written());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST(BidFileToolsUi, ExcelDialogShowsTheSheetAndImportsFromTheStartRow)
{
    shelltest::ProjectHome project;
    // The control project is added to the same database before the dialog is built on it; ok()
    // must hold before the import goes on.
    const auto added = bidreview::registration::AddControlProject(
        project.db(), project.files.controlProjectName, project.files.controlFile, {}, project.prompter);
    ASSERT_TRUE(added.ok());
    bidreview::ui::BidderListImportDialog dialog(project.db(), project.prompter);
    EXPECT_EQ(dialog.objectName(), u"TfrmImportExcel"_s);

    // A file that cannot be read: the reader's message, and the boxes as they were.
    const QString broken = project.dir.filePath(u"坏.xls"_s);
    // Plain text under an .xls name makes the reader reject the file.
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a workbook");
    file.close();
    // The start row is set before the failed open so the check after it shows that the boxes were
    // left as they were.
    Child<QLineEdit>(dialog, u"ledtStart"_s)->setText(u"1"_s);
    dialog.openFile(broken);
    EXPECT_TRUE(project.prompter.messages().last().contains(u"不是Excel文件"_s));
    EXPECT_EQ(Child<QLineEdit>(dialog, u"ledtStart"_s)->text(), u"1"_s);

    // The detected columns equal the boxes: no question; the header row at the start row is passed over.
    dialog.openFile(Fixture(u"registration/bidder_list.xls"_s));
    EXPECT_TRUE(project.prompter.questions().isEmpty());
    QTableWidget* view = Child<QTableWidget>(dialog, u"ssExcel"_s);
    // The sheet view shows six rows; row 2, column 1 holds the first company name.
    EXPECT_EQ(view->rowCount(), 6);
    EXPECT_EQ(view->item(2, 1)->text(), u"甲建设有限公司"_s);
    Click(dialog, u"btnImport"_s);
    EXPECT_TRUE(dialog.imported());
    // Three bidder rows with IsYSZJ=0 and FBLX=3 are stored.
    EXPECT_EQ(project.count(u"SELECT count(*) FROM TBR WHERE IsYSZJ=0 AND FBLX=3"_s), 3);
}

TEST(BidFileToolsUi, ExcelDialogAsksBeforeTakingTheDetectedColumns)
{
    shelltest::ProjectHome project;
    bidreview::ui::BidderListImportDialog dialog(project.db(), project.prompter);
    // A column box of 7 differs from the detected column. With the queued Yes the dialog asks once
    // and then replaces both the column box and the start row with 2.
    Child<QLineEdit>(dialog, u"ledtTBDW"_s)->setText(u"7"_s);
    project.prompter.queueAnswers({Prompter::Answer::Yes});
    dialog.openFile(Fixture(u"registration/bidder_list.xls"_s));
    ASSERT_EQ(project.prompter.questions().size(), 1);
    EXPECT_EQ(Child<QLineEdit>(dialog, u"ledtTBDW"_s)->text(), u"2"_s);
    EXPECT_EQ(Child<QLineEdit>(dialog, u"ledtStart"_s)->text(), u"2"_s);
    // A box that holds no number names itself, and nothing is imported.
    Child<QLineEdit>(dialog, u"ledtTBBJ"_s)->setText(u"三"_s);
    Click(dialog, u"btnImport"_s);
    EXPECT_FALSE(dialog.imported());
    EXPECT_TRUE(project.prompter.messages().last().contains(u"投标报价："_s));
}

// Pictures of the three windows for a person to look at; only with BIDREVIEW_SHOTS_DIR.
TEST(BidFileToolsShots, RenderTheSplitMergeAndExcelWindows)
{
    const QString shots = shelltest::ShotsFolder();
    // With no shots folder the pictures are skipped and the test does not fail.
    if (shots.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    shelltest::ProjectHome project;
    bidreview::ui::SplitBidFileDialog split(project.prompter);
    Child<QLineEdit>(split, u"edtFile"_s)->setText(project.files.controlFile);
    split.show();
    // The short wait lets the shown window lay out and paint before grab() captures it.
    QTest::qWait(50);
    EXPECT_TRUE(split.grab().save(shots + u"/splitxml.png"_s));

    bidreview::ui::MergeBidFilesDialog merge(project.prompter);
    project.prompter.queueFiles({project.files.bidders.at(0).file});
    Click(merge, u"btnOpenMain"_s);
    project.prompter.queueFiles({project.files.bidders.at(1).file, project.files.bidders.at(2).file});
    Click(merge, u"btnOpenFiles"_s);
    merge.show();
    QTest::qWait(50);
    EXPECT_TRUE(merge.grab().save(shots + u"/mergexml.png"_s));

    bidreview::ui::BidderListImportDialog excel(project.db(), project.prompter);
    // The import window is sized before it is shown, so its grab has fixed dimensions.
    excel.resize(1100, 600);
    excel.show();
    Child<QLineEdit>(excel, u"ledtStart"_s)->setText(u"2"_s);
    excel.openFile(Fixture(u"registration/bidder_list.xls"_s));
    QTest::qWait(50);
    EXPECT_TRUE(excel.grab().save(shots + u"/importexcel.png"_s));
}

} // namespace
