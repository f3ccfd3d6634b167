#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <memory>

class QLabel;
class QMdiSubWindow;
class QMenu;

namespace bidreview::core {
class SysConfig;
}
namespace bidreview::store {
class DataModule;
}

namespace bidreview::ui {

enum class Glyph;
class BackgroundMdiArea;
class CalculatorDialog;
class GuideWindow;
class ProjectWorkspace;

// TfrmMain: the program's one top-level window. Every open project is a review workspace inside its
// client area; menus and toolbar reach the project manager, the tools and the help windows.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
  public:
    // data must outlive the window. The settings object lives as long as the window.
    explicit MainWindow(store::DataModule& data, QWidget* parent = nullptr);
    ~MainWindow() override;

    core::SysConfig& settings() const { return *m_settings; }
    store::DataModule& data() const { return m_data; }
    BackgroundMdiArea* clientArea() const { return m_area; }
    // The review workspace among the inner windows, if one is open.
    ProjectWorkspace* workspace() const;
    // The project manager opens this long after the message loop starts; 0 turns it off (tests).
    void setStartupDelay(int milliseconds);
    QLabel* statusPanel(int index) const;

    // Menu commands, callable as the menu calls them.
    void newProject();
    void manageProjects();
    void printReports();
    void mergeXml();
    void splitXml();
    void quit();
    void editUsers();
    void cascadeWindows();
    void tileWindows(Qt::Orientation orientation);
    void closeCurrentWindow();
    void closeAllWindows();
    // "使用说明" (F1): the user guide, at the section of the screen shown in the workspace.
    void showHelp();
    // The help window while it is open.
    GuideWindow* guideWindow() const;
    void showUpdateInfo();
    void showDailyHint();
    void showAbout();
    void startCalculator();

    // Puts the workspace of the project that the registry just opened into the client area.
    ProjectWorkspace* openWorkspace();

    // What the start-up has to tell (the damaged files it replaced): one message box once the window
    // has shown.
    void setStartupNotices(const QStringList& notices) { m_startupNotices = notices; }

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Leaving the program asks the open workspace about unapplied edits first.
    void closeEvent(QCloseEvent* event) override;

  private:
    void tellStartupNotices();
    void createActions();
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void installBackground();
    void fillWindowList(QMenu* menu);
    QAction* makeAction(const QString& name, const QString& text, const QString& iconText, Glyph glyph);
    QString programFile(const QString& name) const;
    bool openDocument(const QString& path, const QString& caption);
    QString currentScreenCaption() const;

    store::DataModule& m_data;
    std::unique_ptr<core::SysConfig> m_settings;
    BackgroundMdiArea* m_area = nullptr;
    QLabel* m_panels[3] = {nullptr, nullptr, nullptr};
    QTimer m_startupTimer;
    QPointer<CalculatorDialog> m_calculator;
    QPointer<GuideWindow> m_guide;
    QStringList m_startupNotices;

    QAction* m_acNewGC = nullptr;
    QAction* m_acManage = nullptr;
    QAction* m_acPrint = nullptr;
    QAction* m_acMergeXML = nullptr;
    QAction* m_acSplitXML = nullptr;
    QAction* m_acQuit = nullptr;
    QAction* m_acSetUser = nullptr;
    QAction* m_acCascade = nullptr;
    QAction* m_acHorizontal = nullptr;
    QAction* m_acVertical = nullptr;
    QAction* m_acCloseCurrentWindow = nullptr;
    QAction* m_acCloseAll = nullptr;
    QAction* m_acHelp = nullptr;
    QAction* m_acUpdateInfo = nullptr;
    QAction* m_acHintEveryDay = nullptr;
    QAction* m_acAbout = nullptr;
    QAction* m_acCalculater = nullptr;
};

} // namespace bidreview::ui
