#include "AppFont.h"
#include "MainWindow.h"
#include "core/DamagedUserFiles.h"
#include "core/GridLayoutDefaults.h"
#include "core/HomeFolder.h"
#include "core/SheetReadCommand.h"
#include "core/SysConfig.h"
#include "shell/FolderMemory.h"
#include "shell/ProgramFiles.h"
#include "shell/QtTranslations.h"
#include "shell/SplashWindow.h"
#include "shell/VersionInfo.h"
#include "shell/WidgetPrompter.h"
#include "store/DataModule.h"
#include "store/DatabaseError.h"
#include "store/HomeSetup.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QMessageBox>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// The home gets what a fresh installation lacks; false when it cannot even be set up. The damaged
// files it had to replace are added to notices, for the user to be told once the main window shows.
bool PrepareHome(const bidreview::core::HomeFolder& home, QStringList& notices)
{
    try {
        for (const bidreview::core::ReplacedFile& file : bidreview::store::InitializeHome(home))
            notices << bidreview::core::ReplacedFileNotice(file);
    } catch (const bidreview::store::DatabaseError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("提示"), e.message());
        return false;
    }
    bidreview::core::WriteDefaultGridLayouts(home);
    const bidreview::core::SysConfig settings(home.settingsPath());
    bidreview::ui::ProgramFiles::restoreMissing(home.root(), settings.backgroundPicture());
    return true;
}

// "bidreview --version" answers on the terminal without opening a window (or needing a display).
bool PrintVersionWhenAsked(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("bidreview %s\n", qPrintable(bidreview::ui::ProgramVersionText()));
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (PrintVersionWhenAsked(argc, argv))
        return 0;
    // The process that reads a bidder list for the desktop: no window, no display needed.
    if (const std::optional<int> code = bidreview::core::RunSheetReadCommand(argc, argv))
        return *code;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("bidreview"));
    // No display name: the desktop would append it to every title, and the main window's title already
    // reads "清单评标辅助系统 - [screen]".
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    bidreview::ui::InstallQtTranslations(app);
    bidreview::ui::ApplyApplicationFont(app);

    QStringList args = QApplication::arguments();
    const auto home = bidreview::core::HomeFolder::fromArguments(args);
    QStringList notices;
    if (!PrepareHome(home, notices))
        return 1;

    // The data module first: without the registry there is nothing to work on.
    bidreview::ui::WidgetPrompter prompter;
    prompter.setFolderMemory(
        std::make_unique<bidreview::ui::FolderMemory>(home.settingsPath(), home.demoBidFilesFolder()));
    bidreview::store::DataModule data(home, prompter);
    if (!data.openRegistry())
        return 1;

    auto splash = std::make_unique<bidreview::ui::SplashWindow>(
        QDir(home.root()).filePath(bidreview::ui::ProgramFiles::splashName()));
    splash->showAndWait();

    bidreview::ui::MainWindow window(data);
    window.setStartupNotices(notices);
    prompter.setParent(&window);
    window.show();
    splash->hide();
    splash.reset();
    const int result = QApplication::exec();
    prompter.setParent(nullptr);
    return result;
}
