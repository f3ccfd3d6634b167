/*
 * Builds a sample home so that the main window and its dialogs can each be saved as a PNG for
 * visual checking. Three projects and two users are created first, so the lists show rows. Each
 * window or dialog is then shown, grabbed and saved under its name, and each block's dialog is
 * destroyed before the next one. The workspace shots follow opening project 1. Qt's message box
 * and file dialog are rendered under a Chinese default locale, which is restored afterwards.
 */
#include "MainWindow.h"
#include "ShellTestSupport.h"
#include "core/SysConfig.h"
#include "project/ProjectDialog.h"
#include "project/ProjectManager.h"
#include "shell/AboutDialog.h"
#include "shell/BackgroundMdiArea.h"
#include "shell/FileDialogs.h"
#include "shell/HintEveryDayDialog.h"
#include "shell/ProgramFiles.h"
#include "shell/SplashWindow.h"
#include "store/ProjectLifecycle.h"
#include "store/UserStore.h"
#include "users/UserDialog.h"
#include "workspace/NavigationBar.h"
#include "workspace/ProjectWorkspace.h"

#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

// Renders the main windows to pictures for a person to look at. Runs only when BIDREVIEW_SHOTS_DIR
// names the folder to write them to.
TEST(ShellScreenshots, RenderTheMainWindowsToPictures)
{
    const QString folder = shelltest::ShotsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "BIDREVIEW_SHOTS_DIR not set";
    // Pending events are processed before the grab so layout and painting have settled; the
    // picture goes to folder/name.png.
    auto save = [&folder](QWidget& widget, const QString& name) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(widget.grab().save(folder + u'/' + name + u".png"_s));
    };

    shelltest::Home home;
    // Restores the program files, so the background, the splash picture and the daily-hint file
    // exist for the shots.
    bidreview::ui::ProgramFiles::restoreMissing(home.home.root(), u"background.bmp"_s);
    for (int i = 0; i < 3; ++i) {
        bidreview::store::ProjectInput input;
        input.name =
            QStringList{u"市第一中学综合楼工程"_s, u"滨江路道路改造工程"_s, u"人民医院门诊楼装修工程"_s}.at(
                i);
        input.number = bidreview::store::NextProjectNumber(home.data->registry());
        // The second project gets method 1 and the others 0, so the list shows both kinds.
        input.method = i == 1 ? 1 : 0;
        input.agent = u"某招标代理有限公司"_s;
        bidreview::store::CreateProject(*home.data, input);
    }
    bidreview::store::UserStore users(home.data->registry(), 1000);
    users.add({u"张工"_s, u"交易中心"_s, u"x"_s});
    users.add({u"李工"_s, u"招标代理"_s, u"y"_s});

    bidreview::ui::MainWindow window(*home.data);
    window.setStartupDelay(0);
    window.resize(1200, 800);
    window.show();
    save(window, u"main-empty"_s);

    // The same settings file serves the project manager and the daily-hint dialog.
    bidreview::core::SysConfig settings(home.home.settingsPath());
    {
        bidreview::ui::ProjectManager manager(*home.data, settings, &window);
        manager.show();
        save(manager, u"project-manager"_s);
    }
    {
        bidreview::ui::ProjectDialog dialog(*home.data, bidreview::ui::ProjectDialog::Mode::Create, 0,
                                            &window);
        dialog.show();
        save(dialog, u"project-dialog"_s);
    }
    // Project 1 must open before the workspace can be opened and shot.
    ASSERT_TRUE(bidreview::store::OpenProject(*home.data, 1));
    bidreview::ui::ProjectWorkspace* workspace = window.openWorkspace();
    save(window, u"main-workspace"_s);
    // Switching the navigation bar to the commerce lowest-price header gives a second workspace
    // shot.
    workspace->navigationBar()->setActiveHeader(bidreview::ui::ProjectWorkspace::CommerceLowestPrice);
    save(window, u"main-workspace-commerce"_s);
    {
        bidreview::ui::AboutDialog about(&window);
        about.show();
        save(about, u"about"_s);
    }
    {
        bidreview::ui::UserDialog dialog(*home.data, &window, 1000);
        dialog.show();
        save(dialog, u"users"_s);
        // newUser puts the dialog into editing, which the second shot shows.
        dialog.newUser();
        save(dialog, u"users-editing"_s);
    }
    {
        bidreview::ui::HintEveryDayDialog hints(home.home.root() + u"/每日提示.txt"_s, settings, &window);
        hints.show();
        save(hints, u"daily-hint"_s);
    }
    {
        bidreview::ui::SplashWindow splash(home.home.root() + u"/splash.bmp"_s);
        splash.show();
        save(splash, u"splash"_s);
    }
    // Qt's own windows, in the words of the rest of the program.
    {
        QMessageBox question(QMessageBox::Question, u"提示"_s, u"是否确定删除当前工程?"_s,
                             QMessageBox::Yes | QMessageBox::No, &window);
        question.show();
        save(question, u"question-box"_s);
    }
    {
        // Keeps the current default locale so it can be set back once the file dialog is saved.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); // as the program's start sets it
        const std::unique_ptr<QFileDialog> files(
            bidreview::ui::MakeFileDialog(&window, bidreview::ui::FileDialogKind::OpenFile, u"打开文件"_s,
                                          home.home.root(), u"XML文件(*.xml);;所有文件(*.*)"_s));
        // Detail view and a fixed size make the shot show the file columns.
        files->setViewMode(QFileDialog::Detail);
        files->resize(900, 520);
        files->show();
        QTest::qWait(200); // the folder is read in the background
        save(*files, u"file-dialog"_s);
        QLocale::setDefault(before);
    }
}
