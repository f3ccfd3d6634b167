/*
 * Opens the main window on a fresh home with a zero startup delay and checks its title.
 */
#include "MainWindow.h"
#include "ShellTestSupport.h"

#include <gtest/gtest.h>

TEST(MainWindowSmoke, ShowsTheApplicationTitle)
{
    shelltest::Home home;
    bidreview::ui::MainWindow window(*home.data);
    window.setStartupDelay(0);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("清单评标辅助系统"));
}
