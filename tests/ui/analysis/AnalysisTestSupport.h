#pragma once

#include "ProjectTestSupport.h"
#include "review/DemoReviewWindow.h"
#include "workspace/NavigationBar.h"
#include "workspace/ProjectWorkspace.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace analysistest {

// The program on the demo project (six bidders, one a near copy of another) with the workspace open.
struct AnalysisHome
{
    shelltest::ProjectHome project{true};
    QTemporaryDir out;
    reviewtest::DemoReviewWindow demo{project, out.path()};

    // Clicks the item of "辅助分析" with that caption and returns its screen as Screen.
    template <typename Screen> Screen* open(const QString& caption)
    {
        bidreview::ui::ProjectWorkspace* workspace = demo.workspace();
        const auto item = workspace->navigationBar()->findItem(QStringLiteral("辅助分析"), caption);
        EXPECT_GE(item.first, 0) << caption.toStdString();
        workspace->navigationBar()->setActiveHeader(item.first);
        workspace->clickItem(item.first, item.second);
        QCoreApplication::processEvents();
        return qobject_cast<Screen*>(workspace->currentScreen());
    }
    QString path(const QString& name) const { return out.filePath(name); }
    QStringList messages() const { return project.prompter.messages(); }
};

} // namespace analysistest
