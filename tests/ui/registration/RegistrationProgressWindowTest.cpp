#include "ProjectTestSupport.h"

#include "bidfile/BidFileImport.h"
#include "registration/ControlProject.h"
#include "registration/DesktopImport.h"
#include "shell/ProgressWindow.h"
#include "shell/WidgetPrompter.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// An import from the desktop runs under a modal progress window captioned with the file's name; the
// window is up and painted with the loading text before the file is read, shows the engine's texts
// while the import goes on (the import lets the window repaint, so timers keep running), and is gone
// afterwards.
TEST(RegistrationProgressWindow, ImportShowsItsProgressWindowFromFirstTextToEnd)
{
    shelltest::ProjectHome project;
    bidreview::ui::WidgetPrompter prompter;
    QStringList captions;
    QStringList texts;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<bidreview::ui::ProgressWindow*>(widget);
                window && window->isVisible()) {
                if (!captions.contains(window->windowTitle()))
                    captions << window->windowTitle();
                if (!texts.contains(window->text()))
                    texts << window->text();
                EXPECT_TRUE(window->isModal());
            }
    });
    watcher.start();
    {
        const auto result = bidreview::registration::AddControlProject(
            project.db(), project.files.controlProjectName, project.files.controlFile, {}, prompter);
        EXPECT_TRUE(result.ok()) << result.failure.toStdString();
    }
    watcher.stop();
    EXPECT_EQ(captions, QStringList{bidreview::bidfile::ImportCaption(project.files.controlFile)});
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), QString::fromUtf16(bidreview::bidfile::kLoadingText));
    EXPECT_GT(texts.size(), 1) << "the engine's own texts follow the loading text";
    EXPECT_EQ(prompter.progressWindow(), nullptr);
}
