#include "SheetReadTestCommands.h"
#include "shell/QtTranslations.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Qt's offscreen screen is 800x600 unless told otherwise; the program's windows meet a common desktop
// screen instead (1920x1080). Tests of smaller screens size their windows themselves.
QByteArray OffscreenPlatform(const QTemporaryDir& dir)
{
    const QString path = QDir(dir.path()).filePath(QStringLiteral("offscreen.json"));
    QFile config(path);
    if (!dir.isValid() || !config.open(QIODevice::WriteOnly))
        return "offscreen";
    config.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.close();
    return "offscreen:configfile=" + QFile::encodeName(path);
}

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> code = bidreview::test::RunSheetReadCommands(argc, argv))
        return *code;
    const QTemporaryDir configDir;
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() || qgetenv("QT_QPA_PLATFORM") == "offscreen"
                ? OffscreenPlatform(configDir)
                : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // The program's windows meet the tests with Qt's Chinese button texts, as they meet the user.
    bidreview::ui::InstallQtTranslations(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
