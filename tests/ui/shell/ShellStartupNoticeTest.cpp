/*
 * Overwrites two user files with zero bytes and lets InitializeHome replace them. It then checks
 * that MainWindow reports both replacements in one message box only after it is shown, and never
 * again on a later show.
 */
#include "MainWindow.h"
#include "ShellTestSupport.h"
#include "core/DamagedUserFiles.h"
#include "store/HomeSetup.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using bidreview::ui::MainWindow;
using namespace Qt::StringLiterals;

// What the start-up replaced is told in one message box, once the main window is on the screen.
TEST(ShellStartupNotice, ReplacedFilesAreToldInOneMessageBoxAfterTheWindowShows)
{
    shelltest::Home home;
    for (const QString& path : {home.home.settingsPath(), home.home.gridLayoutPath()}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sixteen zero bytes make both the settings file and the grid layout file unreadable, and
        // the assertion below expects both to be replaced.
        file.write(QByteArray(16, '\0'));
    }
    QStringList notices;
    for (const bidreview::core::ReplacedFile& file : bidreview::store::InitializeHome(home.home))
        notices << bidreview::core::ReplacedFileNotice(file);
    ASSERT_EQ(notices.size(), 2);

    shelltest::ModalAnswerer answerer;
    MainWindow window(*home.data);
    window.setStartupDelay(0);
    window.setStartupNotices(notices);
    // Notices handed over before show wait: after 50 ms nothing has been told.
    QTest::qWait(50);
    EXPECT_TRUE(answerer.messages().isEmpty()) << "told before the window showed";

    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&answerer] { return !answerer.messages().isEmpty(); }, 3000));
    const QString told = answerer.messages().first();
    EXPECT_TRUE(told.contains(u"系统设置.ini"_s)) << told.toStdString();
    EXPECT_TRUE(told.contains(u"GridInfo.xml"_s)) << told.toStdString();
    EXPECT_EQ(answerer.captions(), QStringList{u"提示"_s});

    // Hiding and showing the window again must not repeat the notice.
    window.hide();
    window.show();
    QTest::qWait(100);
    EXPECT_EQ(answerer.messages().size(), 1);
}
