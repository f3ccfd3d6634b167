/*
 * Tests the main window's frame: menu titles and entries, toolbar, shortcuts and status panels. It
 * also covers the delayed project manager at start, the quit confirmation, window commands on an
 * empty or populated MDI area, and restoring the program-folder files. Menus are found by object
 * name and read back as text lists. Every test except the start-up one sets the start-up delay to
 * 0 before showing the window. ModalAnswerer answers any modal box or dialog that appears.
 */
#include "MainWindow.h"
#include "ShellTestSupport.h"
#include "shell/BackgroundMdiArea.h"
#include "shell/ProgramFiles.h"

#include <QAction>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using bidreview::ui::MainWindow;
using namespace Qt::StringLiterals;

namespace {

// Titles come back in menu-bar order, including the "&" mnemonic markers.
QStringList MenuTitles(const QMenuBar* bar)
{
    QStringList titles;
    for (const QAction* action : bar->actions())
        titles << action->text();
    return titles;
}

// Separators are written as "-", so a list shows where the menu is divided.
QStringList Entries(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Looks the menu up among the window's children by its object name.
QMenu* MenuNamed(const MainWindow& window, const char* name)
{
    return window.findChild<QMenu*>(QString::fromLatin1(name));
}

} // namespace

TEST(ShellMainWindow, MenusToolbarAndStatusBarAreThoseOfTheProgram)
{
    shelltest::Home home;
    MainWindow window(*home.data);
    window.setStartupDelay(0);
    window.show();

    EXPECT_EQ(MenuTitles(window.menuBar()),
              (QStringList{u"文件(&F)"_s, u"设置(&Z)"_s, u"窗口(&W)"_s, u"帮助(&H)"_s}));
    EXPECT_EQ(Entries(MenuNamed(window, "mnuFile")),
              (QStringList{u"新建工程"_s, u"打开工程..."_s, u"-"_s, u"打印报表..."_s, u"-"_s, u"合并"_s,
                           u"拆分"_s, u"-"_s, u"退出"_s}));
    EXPECT_EQ(Entries(MenuNamed(window, "mnuSettings")), QStringList{u"用户管理..."_s});
    EXPECT_EQ(Entries(MenuNamed(window, "mnuWindow")),
              (QStringList{u"重排窗口"_s, u"水平窗口"_s, u"垂直窗口"_s, u"关闭当前窗口"_s, u"关闭所有窗口"_s,
                           u"活动窗口列表"_s}));
    EXPECT_EQ(Entries(MenuNamed(window, "mnuHelp")),
              (QStringList{u"使用说明"_s, u"更新说明..."_s, u"每日提示..."_s, u"关于本系统"_s}));

    QStringList tools;
    // Toolbar buttons are compared by iconText, their short label, such as 新建 rather than the
    // menu's 新建工程.
    for (QAction* action : window.findChild<QToolBar*>(u"tbMain"_s)->actions())
        tools << action->iconText();
    EXPECT_EQ(tools, (QStringList{u"新建"_s, u"打开"_s, u"计算器"_s, u"合并"_s, u"拆分"_s, u"退出"_s}));

    // Finds an action by its object name, used as given, and returns its shortcut.
    auto shortcut = [&window](const char* name) {
        return window.findChild<QAction*>(QString::fromLatin1(name))->shortcut();
    };
    EXPECT_EQ(shortcut("acNewGC"), QKeySequence(u"Ctrl+N"_s));
    EXPECT_EQ(shortcut("acManage"), QKeySequence(u"Ctrl+O"_s));
    EXPECT_EQ(shortcut("acCalculater"), QKeySequence(u"Ctrl+R"_s));
    EXPECT_EQ(shortcut("acHelp"), QKeySequence(u"F1"_s));

    // Panel 0 holds the welcome text, while panels 1 and 2 start empty.
    EXPECT_EQ(window.statusPanel(0)->text(), u"欢迎使用清单评标辅助系统"_s);
    EXPECT_TRUE(window.statusPanel(1)->text().isEmpty());
    EXPECT_TRUE(window.statusPanel(2)->text().isEmpty());
}

TEST(ShellMainWindow, OpensTheProjectManagerOneSecondAfterStart)
{
    shelltest::Home home;
    shelltest::ModalAnswerer answerer;
    QString seen;
    // Each dialog that appears has its title recorded and is rejected, so the test is not blocked.
    answerer.setDialogHandler([&seen](QDialog* dialog) {
        seen = dialog->windowTitle();
        dialog->reject();
    });
    MainWindow window(*home.data);
    window.show();
    // Nothing has opened after 0.6 s. The project manager then appears within the next 3 s, which
    // fits the one-second start the test name gives.
    QTest::qWait(600);
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&seen] { return !seen.isEmpty(); }, 3000));
    EXPECT_EQ(seen, u"工程管理"_s);
}

TEST(ShellMainWindow, QuitAsksAndNoKeepsTheWindowOpen)
{
    shelltest::Home home;
    MainWindow window(*home.data);
    window.setStartupDelay(0);
    window.show();
    // With the answer No, the confirmation keeps the window shown.
    shelltest::ModalAnswerer answerer(QMessageBox::No);
    window.quit();
    ASSERT_EQ(answerer.messages(), QStringList{u"是否退出系统?"_s});
    EXPECT_EQ(answerer.captions(), QStringList{u"提示"_s});
    EXPECT_TRUE(window.isVisible());

    // With Yes, quit hides the window.
    answerer.setAnswer(QMessageBox::Yes);
    window.quit();
    EXPECT_FALSE(window.isVisible());
}

TEST(ShellMainWindow, WindowCommandsWithoutInnerWindowsDoNothing)
{
    shelltest::Home home;
    MainWindow window(*home.data);
    window.setStartupDelay(0);
    window.show();
    // With no inner windows, none of these commands may show a message or leave a sub-window.
    shelltest::ModalAnswerer answerer;
    window.closeCurrentWindow();
    window.closeAllWindows();
    window.printReports();
    window.tileWindows(Qt::Horizontal);
    EXPECT_TRUE(answerer.messages().isEmpty());
    EXPECT_TRUE(window.clientArea()->subWindowList().isEmpty());
}

TEST(ShellMainWindow, ProgramFolderFilesAreRestoredAndTheBackgroundInstalled)
{
    shelltest::Home home;
    const QString root = home.home.root();
    // Restores the program-folder files that are missing under the home root; the list below names
    // what must exist afterwards.
    bidreview::ui::ProgramFiles::restoreMissing(root, u"background.bmp"_s);
    for (const QString& name :
         {u"splash.bmp"_s, u"background.bmp"_s, u"每日提示.txt"_s, u"评标软件更新说明.txt"_s, u"帮助.html"_s})
        EXPECT_TRUE(QFileInfo::exists(root + u'/' + name)) << name.toStdString();
    // The daily-hint file must give at least 12 lines.
    EXPECT_GE(bidreview::ui::ProgramFiles::readLines(root + u"/每日提示.txt"_s).size(), 12);

    MainWindow window(*home.data);
    window.setStartupDelay(0);
    // With the restored files in place, the client area has a background even before the window is
    // shown.
    EXPECT_TRUE(window.clientArea()->hasBackground());
}

TEST(ShellMainWindow, WindowListNamesTheOpenInnerWindows)
{
    shelltest::Home home;
    MainWindow window(*home.data);
    window.setStartupDelay(0);
    window.show();
    // Two sub-windows titled 甲 and 乙 give the window list something to name.
    auto* first = window.clientArea()->addSubWindow(new QTextEdit);
    first->setWindowTitle(u"甲"_s);
    first->show();
    auto* second = window.clientArea()->addSubWindow(new QTextEdit);
    second->setWindowTitle(u"乙"_s);
    second->show();

    QMenu* list = window.findChild<QMenu*>(u"mnuWindowList"_s);
    // The list is rebuilt on aboutToShow, numbering windows from 1 with "&" mnemonics in the order
    // they were added.
    Q_EMIT list->aboutToShow();
    ASSERT_EQ(Entries(list), (QStringList{u"&1 甲"_s, u"&2 乙"_s}));
    // Triggering an entry activates its window.
    list->actions().at(0)->trigger();
    EXPECT_EQ(window.clientArea()->activeSubWindow(), first);

    window.closeCurrentWindow();
    // The short wait lets the close finish before the remaining windows are counted.
    QTest::qWait(10);
    EXPECT_EQ(window.clientArea()->subWindowList().size(), 1);
    window.closeAllWindows();
    EXPECT_TRUE(window.clientArea()->subWindowList().isEmpty());
}
