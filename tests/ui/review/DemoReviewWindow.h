#pragma once

#include "MainWindow.h"
#include "ProjectTestSupport.h"
#include "workspace/NavigationBar.h"
#include "workspace/ProjectWorkspace.h"

#include <QCoreApplication>
#include <QSize>
#include <gtest/gtest.h>

namespace reviewtest {

// The main window on a project with its workspace open, at the size the pictures of the review screens
// are taken; pictures go to <folder>/review-<name>.png.
class DemoReviewWindow final
{
  public:
    DemoReviewWindow(shelltest::ProjectHome& project, const QString& folder, QSize size = {1400, 860})
        : m_window(*project.data), m_folder(folder)
    {
        m_window.setStartupDelay(0);
        m_window.resize(size);
        m_window.show();
        m_workspace = m_window.openWorkspace();
    }

    bidreview::ui::MainWindow& window() { return m_window; }
    bidreview::ui::ProjectWorkspace* workspace() const { return m_workspace; }

    // Clicks the item of "商务标评审" with that caption and returns the screen it shows.
    QWidget* open(const QString& caption)
    {
        const auto item = m_workspace->navigationBar()->findItem(QStringLiteral("商务标评审"), caption);
        m_workspace->navigationBar()->setActiveHeader(item.first);
        m_workspace->clickItem(item.first, item.second);
        return m_workspace->currentScreen();
    }

    // Clicks the item of that header with that caption and returns the screen it shows.
    QWidget* open(const QString& header, const QString& caption)
    {
        const auto item = m_workspace->navigationBar()->findItem(header, caption);
        m_workspace->navigationBar()->setActiveHeader(item.first);
        m_workspace->clickItem(item.first, item.second);
        QCoreApplication::processEvents();
        return m_workspace->currentScreen();
    }

    void save(const QString& name)
    {
        if (m_folder.isEmpty())
            return;
        QCoreApplication::processEvents();
        EXPECT_TRUE(
            m_window.grab().save(m_folder + QStringLiteral("/review-") + name + QStringLiteral(".png")));
    }

  private:
    bidreview::ui::MainWindow m_window;
    QString m_folder;
    bidreview::ui::ProjectWorkspace* m_workspace = nullptr;
};

} // namespace reviewtest
