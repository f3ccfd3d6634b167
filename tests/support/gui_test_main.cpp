#include "SheetReadTestCommands.h"
#include "shell/QtTranslations.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (const std::optional<int> code = bidreview::test::RunSheetReadCommands(argc, argv))
        return *code;
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The program's windows meet the tests with Qt's Chinese button texts, as they meet the user.
    bidreview::ui::InstallQtTranslations(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
