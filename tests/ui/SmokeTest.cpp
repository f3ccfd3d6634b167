#include "MainWindow.h"

#include <gtest/gtest.h>

TEST(MainWindowSmoke, ShowsTheApplicationTitle)
{
    bidreview::ui::MainWindow window;
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("清单评标辅助系统"));
}
