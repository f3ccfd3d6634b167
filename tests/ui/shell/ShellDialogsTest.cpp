/*
 * Tests the shell's dialogs and notices on their own, without a project: the daily hint, the about
 * and splash windows, the calculator, the prompter's message boxes, progress window and file
 * dialogs, the Chinese translation of Qt's own widgets, and the export and wait notices. Files and
 * settings are written into temporary folders, and modal dialogs are answered through
 * ModalAnswerer handlers. Results are read back either from the widgets or from a fresh SysConfig
 * on the same settings file; the second way checks that a value reached the file and not only
 * memory.
 */
#include "ParamNames.h"
#include "ShellTestSupport.h"
#include "core/EngineError.h"
#include "core/ProgramFile.h"
#include "core/ProgressScope.h"
#include "core/SysConfig.h"
#include "shell/AboutDialog.h"
#include "shell/CalculatorDialog.h"
#include "shell/ExportNotice.h"
#include "shell/FileDialogs.h"
#include "shell/FolderMemory.h"
#include "shell/HintEveryDayDialog.h"
#include "shell/ProgramFiles.h"
#include "shell/ProgressWindow.h"
#include "shell/SplashWindow.h"
#include "shell/WaitNotice.h"
#include "shell/WidgetPrompter.h"

#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStatusBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using bidreview::core::SysConfig;
using bidreview::ui::HintEveryDayDialog;

namespace {

// The ASSERT ends only this helper on failure, not the calling test. The bytes are written as
// given, with no encoding applied, and the file is closed when QFile goes out of scope.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// One daily-hint case: the raw bytes of the hint file, the position stored before the dialog
// opens, and the text and stored position expected once it is shown.
struct HintCase
{
    const char* label;
    QByteArray file;
    int storedPosition;
    QString expectedText;
    int expectedPosition;
};
BIDREVIEW_PRINT_CASE_LABEL(HintCase);

} // namespace

class ShellDailyHint : public ::testing::TestWithParam<HintCase>
{
};

// The position is stored before the dialog is built on the same SysConfig, so the dialog reads it.
// After show, both the hint shown and the position saved for the next time are checked.
TEST_P(ShellDailyHint, ShowsTheStoredHintAndMovesOn)
{
    const HintCase& c = GetParam();
    QTemporaryDir dir;
    WriteFile(dir.filePath(u"每日提示.txt"_s), c.file);
    SysConfig settings(dir.filePath(u"系统设置.ini"_s));
    settings.setDailyHintPosition(c.storedPosition);
    HintEveryDayDialog dialog(dir.filePath(u"每日提示.txt"_s), settings);
    dialog.show();
    EXPECT_EQ(dialog.hintText(), c.expectedText);
    EXPECT_EQ(settings.dailyHintPosition(), c.expectedPosition);
}

// With three lines, position 0 shows the first and stores 1, and position 2 shows the last and
// wraps to 0. An empty file and a position past the end (7 with 2 lines) both show no text and
// store 0. The single-line file in a Windows code page ends in CRLF; it is expected to show
// without the CR and store 0, since one line wraps to itself.
INSTANTIATE_TEST_SUITE_P(Cases, ShellDailyHint,
                         ::testing::Values(HintCase{"first", "甲\n乙\n丙\n", 0, u"甲"_s, 1},
                                           HintCase{"last_wraps", "甲\n乙\n丙\n", 2, u"丙"_s, 0},
                                           HintCase{"empty_file", "", 0, QString(), 0},
                                           HintCase{"beyond_end", "甲\n乙\n", 7, QString(), 0},
                                           HintCase{"windows_code_page", QByteArray("\xc4\xfa\xba\xc3\r\n"),
                                                    0, u"您好"_s, 0}),
                         bidreview::test::NameFromLabel());

TEST(ShellDailyHintWindow, NextCyclesAndTheTickIsStoredAtOnce)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath(u"每日提示.txt"_s), "一\n二\n");
    SysConfig settings(dir.filePath(u"系统设置.ini"_s));
    HintEveryDayDialog dialog(dir.filePath(u"每日提示.txt"_s), settings);
    EXPECT_EQ(dialog.windowTitle(), u"每日提示"_s);
    dialog.show();
    EXPECT_TRUE(dialog.showNextTimeCheck()->isChecked());
    EXPECT_EQ(dialog.hintText(), u"一"_s);
    // With two lines, Next moves from the first to the second and back to the first.
    QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.hintText(), u"二"_s);
    QTest::mouseClick(dialog.nextButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.hintText(), u"一"_s);

    QCheckBox* tick = dialog.showNextTimeCheck();
    // The click lands 8 pixels in from the left, on the box itself. The fresh SysConfig on the
    // same path shows the unticked state was written at once, without closing the dialog.
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
    EXPECT_FALSE(SysConfig(settings.path()).dailyHint());
}

TEST(ShellAboutAndSplash, ShowTheCompiledVersionAndTheReleaseDate)
{
    const QString version = bidreview::core::ProgramVersionText();
    bidreview::ui::AboutDialog about;
    EXPECT_EQ(about.windowTitle(), u"关于"_s);
    EXPECT_EQ(about.findChild<QLabel*>(u"lblVersion"_s)->text(), u"版本: "_s + version);
    const QString date = about.findChild<QLabel*>(u"lblDate"_s)->text();
    EXPECT_TRUE(QDate::fromString(date, u"yyyy-MM-dd"_s).isValid()) << date.toStdString();
    EXPECT_FALSE(about.findChild<QLabel*>(u"lblLegal"_s)->text().isEmpty());

    QTemporaryDir dir;
    // The splash is built on an image path that does not exist in the empty folder, and it still
    // shows the same version and date texts as the about dialog.
    bidreview::ui::SplashWindow splash(dir.filePath(u"missing.bmp"_s));
    EXPECT_EQ(splash.versionLabelText(), version);
    EXPECT_EQ(splash.dateLabelText(), date);
}

TEST(ShellCalculator, WorksLeftToRightLikeADeskCalculator)
{
    bidreview::ui::CalculatorDialog calculator;
    // Keys are pressed one by one; 2 + 3 * 4 = gives 20, so each operator applies to the running
    // result rather than by precedence.
    for (const QString& key : {u"2"_s, u"+"_s, u"3"_s, u"*"_s, u"4"_s, u"="_s})
        calculator.press(key);
    EXPECT_EQ(calculator.displayText(), u"20"_s);
    for (const QString& key : {u"C"_s, u"1"_s, u"."_s, u"5"_s, u"/"_s, u"0"_s, u"="_s})
        calculator.press(key);
    EXPECT_EQ(calculator.displayText(), u"不能除以零"_s);
    // After C clears, 200 + 5 % = gives 210, which is 200 plus 5 % of 200.
    for (const QString& key : {u"C"_s, u"2"_s, u"0"_s, u"0"_s, u"+"_s, u"5"_s, u"%"_s, u"="_s})
        calculator.press(key);
    EXPECT_EQ(calculator.displayText(), u"210"_s);
}

TEST(ShellWidgetPrompter, AsksWithCaptionAndShowsProgressInItsOwnWindow)
{
    bidreview::ui::WidgetPrompter prompter;
    {
        // The answerer answers the message box with No and records its caption; ask with no
        // caption of its own shows 提示.
        shelltest::ModalAnswerer answerer(QMessageBox::No);
        EXPECT_EQ(prompter.ask(u"继续吗?"_s), bidreview::core::Prompter::Answer::No);
        EXPECT_EQ(answerer.captions(), QStringList{u"提示"_s});
    }
    {
        bidreview::core::ProgressScope scope(prompter, u"导入"_s);
        prompter.progressText(u"正在导入清单..."_s);
        prompter.progressValue(0, 40);
        // A value of 140 reads back as 100 on the second bar, so values are capped at 100, while
        // the first bar keeps its 40.
        prompter.progressValue(1, 140);
        ASSERT_NE(prompter.progressWindow(), nullptr);
        EXPECT_TRUE(prompter.progressWindow()->isVisible());
        EXPECT_TRUE(prompter.progressWindow()->isModal());
        EXPECT_EQ(prompter.progressWindow()->text(), u"正在导入清单..."_s);
        EXPECT_EQ(prompter.progressWindow()->value(0), 40);
        EXPECT_EQ(prompter.progressWindow()->value(1), 100);
    }
    // Once the ProgressScope is destroyed at the end of the block, the prompter holds no progress
    // window.
    EXPECT_EQ(prompter.progressWindow(), nullptr);
}

TEST(ShellWidgetPrompter, CancelInTheProgressWindowStopsTheWorkAtTheNextStep)
{
    bidreview::ui::WidgetPrompter prompter;
    // A scope of 3 steps: one step shows 33 on the first bar, 1 of 3 as a whole percentage. The
    // cancel button only sets the request; OperationCancelled is thrown at the next step.
    bidreview::core::ProgressScope scope(prompter, u"修正"_s, 3);
    scope.step();
    ASSERT_NE(prompter.progressWindow(), nullptr);
    EXPECT_EQ(prompter.progressWindow()->windowTitle(), u"修正"_s);
    EXPECT_EQ(prompter.progressWindow()->value(0), 33);
    EXPECT_FALSE(prompter.cancelRequested());
    QTest::mouseClick(prompter.progressWindow()->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(prompter.cancelRequested());
    EXPECT_THROW(scope.step(), bidreview::core::OperationCancelled);
}

namespace {

// Answers the next file dialog with `file` typed into its name field, noting the folder it opened in.
struct FileDialogAnswer
{
    explicit FileDialogAnswer(const QString& file)
    {
        answerer.setDialogHandler([this, file](QDialog* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            auto* name = files ? files->findChild<QLineEdit*>(u"fileNameEdit"_s) : nullptr;
            if (!name) {
                ADD_FAILURE() << "not Qt's own file dialog";
                dialog->reject();
                return;
            }
            // openedIn is filled in only when Qt's file dialog shows, so it stays empty if no such
            // dialog opened.
            openedIn = files->directory().absolutePath();
            name->setText(file);
            dialog->accept();          // QFileDialog::accept, which checks the file exists
            if (dialog->isVisible()) { // refused: fail the test rather than wait for a user forever
                ADD_FAILURE() << "the file dialog did not take " << file.toStdString();
                dialog->reject();
            }
        });
    }
    shelltest::ModalAnswerer answerer;
    QString openedIn;
};

} // namespace

TEST(ShellWidgetPrompter, FileDialogsOpenWhereTheUserLastWasForTheSamePurpose)
{
    QTemporaryDir dir;
    const QString settings = dir.filePath(u"系统设置.ini"_s);
    const QString demo = dir.filePath(u"示例投标文件"_s);
    const QString bids = dir.filePath(u"投标文件/甲公司"_s);
    ASSERT_TRUE(QDir().mkpath(demo) && QDir().mkpath(bids));
    const QString chosen = bids + u"/工程(投标报价).xml"_s;
    WriteFile(chosen, "<x/>");
    // Each prompter gets a FolderMemory on the same settings file with the demo folder as its
    // start, the folder used when a purpose has no folder stored.
    auto prompterOn = [&](bidreview::ui::WidgetPrompter& prompter) {
        prompter.setFolderMemory(std::make_unique<bidreview::ui::FolderMemory>(settings, demo));
    };
    {
        bidreview::ui::WidgetPrompter first;
        prompterOn(first);
        FileDialogAnswer answer(chosen);
        EXPECT_EQ(first.chooseOpenFile(u"打开文件"_s, u"XML文件(*.xml)|*.xml"_s), chosen);
        EXPECT_EQ(answer.openedIn, demo) << "the first time in the demo's bid files";
    }
    // Choosing the file stores the folder it lies in, under the dialog's caption as the purpose.
    EXPECT_EQ(SysConfig(settings).lastFolder(u"打开文件"_s), bids);

    // The next start of the program: another prompter on the same settings file.
    bidreview::ui::WidgetPrompter next;
    prompterOn(next);
    {
        FileDialogAnswer answer(chosen);
        next.chooseOpenFile(u"打开文件"_s, u"XML文件(*.xml)|*.xml"_s);
        EXPECT_EQ(answer.openedIn, bids);
    }
    {
        FileDialogAnswer answer(chosen);
        next.chooseOpenFiles(u"批量增加投标人"_s, u"XML文件(*.xml)|*.xml"_s);
        EXPECT_EQ(answer.openedIn, demo) << "another purpose has a folder of its own";
    }
}

// Standard buttons in Qt's own words would be the only English on the screen.
TEST(ShellTranslations, StandardButtonsReadChinese)
{
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_zh_CN.qm"_s))
        GTEST_SKIP() << "Qt's Chinese translations are not installed";
    QMessageBox box(QMessageBox::Question, u"提示"_s, u"是否确定删除当前工程?"_s,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const auto words = [&box](QMessageBox::StandardButton which) {
        // Strips mnemonic marks, either a bracketed one such as (&Y) or a lone &, before the words
        // are compared.
        return box.button(which)->text().remove(QRegularExpression(u"\\(&.\\)|&"_s));
    };
    EXPECT_EQ(words(QMessageBox::Yes), u"是"_s);
    EXPECT_EQ(words(QMessageBox::No), u"否"_s);
    EXPECT_EQ(words(QMessageBox::Cancel), u"取消"_s);
}

// The program's file dialogs list folders as "文件夹" and dates in the Chinese form, whatever the
// machine's own locale; their buttons read Chinese too.
TEST(ShellTranslations, FileDialogsListInChinese)
{
    if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + u"/qtbase_zh_CN.qm"_s))
        GTEST_SKIP() << "Qt's Chinese translations are not installed";
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); // as the program's start sets it
    // The guard puts the earlier default locale back at any exit, including a failed ASSERT, so
    // later tests keep the machine's locale.
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"投标文件"_s));
    QFile sheet(dir.filePath(u"清单.xlsx"_s));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.close();

    const std::unique_ptr<QFileDialog> dialog(bidreview::ui::MakeFileDialog(
        nullptr, bidreview::ui::FileDialogKind::OpenFile, u"打开文件"_s, dir.path(), u"所有文件 (*)"_s));
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    dialog->show();
    auto* files = dialog->findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    QAbstractProxyModel* shown = dialog->proxyModel();
    ASSERT_NE(shown, nullptr);
    const auto cell = [&](const QString& name, int column) {
        return shown->mapFromSource(files->index(dir.filePath(name), column)).data().toString();
    };
    // The file system model fills the folder's rows in the background; this waits up to 5000 ms
    // until both entries, the folder and the sheet, are listed.
    QTRY_VERIFY_WITH_TIMEOUT(shown->rowCount(shown->mapFromSource(files->index(dir.path()))) == 2, 5000);

    // Column 2 is the type and column 3 the modification date; the date must match the Chinese
    // locale's short format for that folder.
    EXPECT_EQ(cell(u"投标文件"_s, 2), u"文件夹"_s);
    const QDateTime modified = QFileInfo(dir.filePath(u"投标文件"_s)).lastModified();
    EXPECT_EQ(cell(u"投标文件"_s, 3),
              QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
    EXPECT_FALSE(cell(u"清单.xlsx"_s, 2).contains(u"File"_s)) << cell(u"清单.xlsx"_s, 2).toStdString();
    for (const QString& english : {u"Folder"_s, u"Dec"_s, u"Jan"_s, u"AM"_s, u"PM"_s})
        EXPECT_FALSE(cell(u"投标文件"_s, 2).contains(english) || cell(u"投标文件"_s, 3).contains(english))
            << english.toStdString();
    const auto* open = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->text().startsWith(u"打开"_s)) << open->text().toStdString();
}

// After an export the status bar names the file and offers its folder, one notice at a time.
TEST(ShellExportNotice, NamesTheFileAndOffersItsFolder)
{
    QMainWindow window;
    auto* screen = new QWidget(&window);
    window.setCentralWidget(screen);
    // statusBar creates the window's status bar, and the notice is expected to be placed in it.
    window.statusBar();
    window.show();
    const QString first = u"/tmp/导出/报价对比.xlsx"_s;
    bidreview::ui::ShowExportNotice(screen, first);
    bidreview::ui::ShowExportNotice(screen, u"/tmp/导出/雷同性分析.pdf"_s);
    // Two exports in a row leave a single notice, and it names the second file.
    const QList<QWidget*> notices = window.statusBar()->findChildren<QWidget*>(u"ExportNotice"_s);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices.first()->isVisible());
    auto* path = notices.first()->findChild<QLabel*>(u"ExportNoticePath"_s);
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->text(), u"已导出：/tmp/导出/雷同性分析.pdf"_s);
    auto* open = notices.first()->findChild<QPushButton*>(u"btnOpenExportFolder"_s);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), u"打开所在文件夹"_s);
}

TEST(ShellWaitNotice, CarriesTheCorrectionText)
{
    bidreview::ui::WaitNotice notice;
    notice.showNow();
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.text(), u"正在进行数据修正,请稍后......"_s);
    EXPECT_EQ(notice.windowTitle(), u"提示"_s);
}
