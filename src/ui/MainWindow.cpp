/*
 * Main window of an MDI shell where each open project lives in a ProjectWorkspace subwindow. The
 * constructor loads the settings, sets the tooltip font and grid colours, then builds the
 * background area, actions, menus, toolbar and status bar. It also starts a one-second single-shot
 * timer that opens the project manager. Startup notices in m_startupNotices are shown once the
 * window has painted, and the timer is paused meanwhile so the manager dialog comes after them.
 * Actions for the print, merge and split tools from ShellTools are enabled only when that tool is
 * set. Closing the window first asks the workspace's mayClose, and closeAllWindows deletes every
 * subwindow that accepts close.
 */
#include "MainWindow.h"

#include "core/InstallLayout.h"
#include "core/SysConfig.h"
#include "grid/GridColors.h"
#include "project/ProjectDialog.h"
#include "project/ProjectManager.h"
#include "shell/AboutDialog.h"
#include "shell/ArtWork.h"
#include "shell/BackgroundMdiArea.h"
#include "shell/CalculatorDialog.h"
#include "shell/DesktopPlatform.h"
#include "shell/GuideWindow.h"
#include "shell/HintEveryDayDialog.h"
#include "shell/Messages.h"
#include "shell/ProgramFiles.h"
#include "shell/ShellTools.h"
#include "shell/TextViewerDialog.h"
#include "shell/VersionInfo.h"
#include "store/DataModule.h"
#include "users/UserDialog.h"
#include "workspace/NavigationBar.h"
#include "workspace/ProjectWorkspace.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolTip>
#include <utility>

namespace bidreview::ui {

namespace {

// Window height in pixels below which resizeEvent switches the toolbar to small icons with text
// beside them.
constexpr int kCompactToolBarBelow = 760;

} // namespace

// The window owns the settings through a unique_ptr and hands references to workspaces and
// dialogs, so they must not outlive it; the destructor body closes the subwindows while m_settings
// still exists.
MainWindow::MainWindow(store::DataModule& data, QWidget* parent)
    : QMainWindow(parent), m_data(data),
      m_settings(std::make_unique<core::SysConfig>(data.home().settingsPath()))
{
    setObjectName(QStringLiteral("TfrmMain"));
    setWindowTitle(ApplicationTitle());
    setWindowIcon(GlyphIcon(Glyph::Application));
    QFont hintFont(QApplication::font());
    // SimSun is tried first under its Chinese name, then under its Latin name, and the
    // application's own family is the fallback when neither is installed.
    hintFont.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QApplication::font().family()});
    hintFont.setPointSize(9);
    QToolTip::setFont(hintFont);
    // Set before any workspace is created, so the grids built later start from the colours in the
    // settings.
    SetDefaultGridColors(GridColorsFrom(*m_settings));

    m_area = new BackgroundMdiArea(this);
    setCentralWidget(m_area);
    // Needs m_area, so it must come after the central widget exists.
    installBackground();

    createActions();
    createMenus();
    createToolBar();
    createStatusBar();

    // manageProjects stops this timer itself, so opening the manager from the menu before the
    // second is up cancels the automatic opening.
    m_startupTimer.setSingleShot(true);
    m_startupTimer.setInterval(1000);
    connect(&m_startupTimer, &QTimer::timeout, this, &MainWindow::manageProjects);
    m_startupTimer.start();

    // The data module opened the registry for the users; a second failure here only tells.
    if (!m_data.hasRegistry())
        m_data.openRegistry();
    // On a laptop's screen the window fits inside what the taskbar and the title bar leave.
    QSize size(1180, 780);
    // screen() can be null, in which case the fixed size is kept. Example: a 1366×728 available
    // area bounds to 1350×688, so the window becomes 1180×688.
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() - QSize(16, 40));
    resize(size);
}

MainWindow::~MainWindow()
{
    // The workspaces read the settings while they go.
    closeAllWindows();
}

void MainWindow::showEvent(QShowEvent* event)
{
    // The base class runs first so the window is shown before the notices are queued.
    QMainWindow::showEvent(event);
    // Queued, so the message box comes up over a painted window rather than in place of it.
    if (!m_startupNotices.isEmpty())
        QTimer::singleShot(0, this, &MainWindow::tellStartupNotices);
}

void MainWindow::tellStartupNotices()
{
    // Taking the list empties it, so a second queued call or a later showEvent finds nothing and
    // shows no notice twice.
    const QStringList notices = std::exchange(m_startupNotices, {});
    if (notices.isEmpty())
        return;
    // The project manager waits for the message: two modal windows at once would hide one another.
    const bool managerDue = m_startupTimer.isActive();
    m_startupTimer.stop();
    ShowWarning(this, notices.join(u'\n'));
    if (managerDue)
        m_startupTimer.start();
}

// Zero or a negative value turns off the automatic project manager; a positive value restarts the
// countdown from now.
void MainWindow::setStartupDelay(int milliseconds)
{
    m_startupTimer.stop();
    if (milliseconds > 0) {
        m_startupTimer.setInterval(milliseconds);
        m_startupTimer.start();
    }
}

QString MainWindow::programFile(const QString& name) const
{
    // Relative names resolve against the data home's root folder.
    return QDir(m_data.home().root()).filePath(name);
}

void MainWindow::installBackground()
{
    QString name = m_settings->backgroundPicture();
    if (name.isEmpty())
        name = ProgramFiles::defaultBackgroundName();
    // An absolute picture path from the settings is used as it is; a bare or relative name is
    // looked up under the home root.
    const QString path = QFileInfo(name).isAbsolute() ? name : programFile(name);
    m_area->loadBackground(path);
}

QAction* MainWindow::makeAction(const QString& name, const QString& text, const QString& iconText,
                                Glyph glyph)
{
    auto* action = new QAction(GlyphIcon(glyph), text, this);
    action->setObjectName(name);
    // The toolbar shows the icon text under the icon, so acNewGC reads "新建" there and "新建工程" in
    // the menu; an empty iconText falls back to the full text.
    action->setIconText(iconText.isEmpty() ? text : iconText);
    return action;
}

void MainWindow::createActions()
{
    m_acNewGC = makeAction(QStringLiteral("acNewGC"), QStringLiteral("新建工程"), QStringLiteral("新建"),
                           Glyph::NewProject);
    m_acNewGC->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    m_acManage = makeAction(QStringLiteral("acManage"), QStringLiteral("打开工程..."), QStringLiteral("打开"),
                            Glyph::OpenProject);
    m_acManage->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_acPrint = makeAction(QStringLiteral("acPrint"), QStringLiteral("打印报表..."), {}, Glyph::Print);
    m_acMergeXML = makeAction(QStringLiteral("acMergeXML"), QStringLiteral("合并"), {}, Glyph::Merge);
    m_acSplitXML = makeAction(QStringLiteral("acSplitXML"), QStringLiteral("拆分"), {}, Glyph::Split);
    m_acQuit = makeAction(QStringLiteral("acQuit"), QStringLiteral("退出"), {}, Glyph::Quit);
    m_acSetUser = makeAction(QStringLiteral("acSetUser"), QStringLiteral("用户管理..."), {}, Glyph::Users);
    m_acCascade = makeAction(QStringLiteral("acCascade"), QStringLiteral("重排窗口"), {}, Glyph::Cascade);
    m_acHorizontal =
        makeAction(QStringLiteral("acHorizontal"), QStringLiteral("水平窗口"), {}, Glyph::TileHorizontal);
    m_acVertical =
        makeAction(QStringLiteral("acVertical"), QStringLiteral("垂直窗口"), {}, Glyph::TileVertical);
    m_acCloseCurrentWindow = makeAction(QStringLiteral("acCloseCurrentWindow"),
                                        QStringLiteral("关闭当前窗口"), {}, Glyph::CloseWindow);
    m_acCloseAll =
        makeAction(QStringLiteral("acCloseAll"), QStringLiteral("关闭所有窗口"), {}, Glyph::CloseAll);
    m_acHelp = makeAction(QStringLiteral("acHelp"), QStringLiteral("使用说明"), {}, Glyph::Help);
    m_acHelp->setShortcut(QKeySequence(Qt::Key_F1));
    m_acUpdateInfo =
        makeAction(QStringLiteral("acUpdateInfo"), QStringLiteral("更新说明..."), {}, Glyph::UpdateInfo);
    m_acHintEveryDay =
        makeAction(QStringLiteral("acHintEveryDay"), QStringLiteral("每日提示..."), {}, Glyph::Hint);
    m_acAbout = makeAction(QStringLiteral("acAbout"), QStringLiteral("关于本系统"), {}, Glyph::About);
    m_acCalculater =
        makeAction(QStringLiteral("acCalculater"), QStringLiteral("计算器"), {}, Glyph::Calculator);
    m_acCalculater->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));

    // Tools another part of the program provides are offered only once they are there.
    const ShellTools& tools = ShellTools::instance();
    // A tool that tests false leaves its action disabled, and the loop below gives each disabled
    // one a tooltip saying the function is not provided yet.
    m_acPrint->setEnabled(bool(tools.printReports));
    m_acMergeXML->setEnabled(bool(tools.mergeXml));
    m_acSplitXML->setEnabled(bool(tools.splitXml));
    for (QAction* pending : {m_acPrint, m_acMergeXML, m_acSplitXML})
        if (!pending->isEnabled())
            pending->setToolTip(pending->iconText() + QStringLiteral("：此功能尚未提供"));

    connect(m_acNewGC, &QAction::triggered, this, &MainWindow::newProject);
    connect(m_acManage, &QAction::triggered, this, &MainWindow::manageProjects);
    connect(m_acPrint, &QAction::triggered, this, &MainWindow::printReports);
    connect(m_acMergeXML, &QAction::triggered, this, &MainWindow::mergeXml);
    connect(m_acSplitXML, &QAction::triggered, this, &MainWindow::splitXml);
    connect(m_acQuit, &QAction::triggered, this, &MainWindow::quit);
    connect(m_acSetUser, &QAction::triggered, this, &MainWindow::editUsers);
    connect(m_acCascade, &QAction::triggered, this, &MainWindow::cascadeWindows);
    // Lambdas are used because tileWindows takes the orientation as an argument.
    connect(m_acHorizontal, &QAction::triggered, this, [this] { tileWindows(Qt::Horizontal); });
    connect(m_acVertical, &QAction::triggered, this, [this] { tileWindows(Qt::Vertical); });
    connect(m_acCloseCurrentWindow, &QAction::triggered, this, &MainWindow::closeCurrentWindow);
    connect(m_acCloseAll, &QAction::triggered, this, &MainWindow::closeAllWindows);
    connect(m_acHelp, &QAction::triggered, this, &MainWindow::showHelp);
    connect(m_acUpdateInfo, &QAction::triggered, this, &MainWindow::showUpdateInfo);
    connect(m_acHintEveryDay, &QAction::triggered, this, &MainWindow::showDailyHint);
    connect(m_acAbout, &QAction::triggered, this, &MainWindow::showAbout);
    connect(m_acCalculater, &QAction::triggered, this, &MainWindow::startCalculator);
}

void MainWindow::createMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    file->setObjectName(QStringLiteral("mnuFile"));
    file->addAction(m_acNewGC);
    file->addAction(m_acManage);
    file->addSeparator();
    file->addAction(m_acPrint);
    file->addSeparator();
    file->addAction(m_acMergeXML);
    file->addAction(m_acSplitXML);
    file->addSeparator();
    file->addAction(m_acQuit);

    QMenu* settings = menuBar()->addMenu(QStringLiteral("设置(&Z)"));
    settings->setObjectName(QStringLiteral("mnuSettings"));
    settings->addAction(m_acSetUser);

    QMenu* window = menuBar()->addMenu(QStringLiteral("窗口(&W)"));
    window->setObjectName(QStringLiteral("mnuWindow"));
    window->addAction(m_acCascade);
    window->addAction(m_acHorizontal);
    window->addAction(m_acVertical);
    window->addAction(m_acCloseCurrentWindow);
    window->addAction(m_acCloseAll);
    QMenu* list = window->addMenu(QStringLiteral("活动窗口列表"));
    list->setObjectName(QStringLiteral("mnuWindowList"));
    // The list is rebuilt each time the submenu opens. The first fill gives it the disabled "(无)"
    // entry, so the submenu is never empty.
    connect(list, &QMenu::aboutToShow, this, [this, list] { fillWindowList(list); });
    fillWindowList(list);

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->addAction(m_acHelp);
    help->addAction(m_acUpdateInfo);
    help->addAction(m_acHintEveryDay);
    help->addAction(m_acAbout);
}

void MainWindow::createToolBar()
{
    // The icon size and button style here must match the non-compact branch of resizeEvent, which
    // later overrides them.
    QToolBar* bar = addToolBar(QStringLiteral("工具栏"));
    bar->setObjectName(QStringLiteral("tbMain"));
    bar->setMovable(false);
    bar->setIconSize(QSize(28, 28));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->addAction(m_acNewGC);
    bar->addAction(m_acManage);
    bar->addAction(m_acCalculater);
    bar->addAction(m_acMergeXML);
    bar->addAction(m_acSplitXML);
    bar->addAction(m_acQuit);
    // The shortcut works even though the calculator is not in a menu.
    addAction(m_acCalculater);
}

// On a short window (a laptop's 720 lines) the toolbar puts its texts beside smaller icons: the rows
// of the review grids need the height more.
void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Looked up by object name, so renaming "tbMain" silently disables the compact switch; the
    // null check also covers a resize before the toolbar exists.
    auto* bar = findChild<QToolBar*>(QStringLiteral("tbMain"));
    if (!bar)
        return;
    // Example: a window 700 pixels high is below 760, so icons shrink to 20×20 and texts move
    // beside them; at 760 or more it is 28×28 with text under.
    const bool compact = height() < kCompactToolBarBelow;
    bar->setIconSize(compact ? QSize(20, 20) : QSize(28, 28));
    bar->setToolButtonStyle(compact ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextUnderIcon);
}

void MainWindow::createStatusBar()
{
    // Panel 0 keeps its minimum 260 pixels with stretch 0, while panels 1 and 2 share the
    // remaining width; openWorkspace writes the current project's name into panel 1.
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        m_panels[i]->setMinimumWidth(i == 0 ? 260 : 160);
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(m_panels[i], i == 0 ? 0 : 1);
    }
    m_panels[0]->setText(QStringLiteral("欢迎使用清单评标辅助系统"));
}

QLabel* MainWindow::statusPanel(int index) const
{
    // An index outside 0–2 yields null instead of reading past the array.
    return index >= 0 && index < 3 ? m_panels[index] : nullptr;
}

void MainWindow::fillWindowList(QMenu* menu)
{
    menu->clear();
    const auto windows = m_area->subWindowList();
    if (windows.isEmpty()) {
        QAction* none = menu->addAction(QStringLiteral("(无)"));
        none->setEnabled(false);
        return;
    }
    // The group makes the check marks exclusive, so only the active subwindow's entry appears
    // checked.
    auto* group = new QActionGroup(menu);
    int number = 1;
    for (QMdiSubWindow* window : windows) {
        // Entries are numbered from 1 with an & mnemonic: the second window appears as "&2
        // <title>" and can be picked with the 2 key.
        QAction* entry = menu->addAction(QStringLiteral("&%1 %2").arg(number++).arg(window->windowTitle()));
        entry->setCheckable(true);
        entry->setChecked(window == m_area->activeSubWindow());
        group->addAction(entry);
        // The QPointer becomes null if the subwindow closes after the menu was filled, and the
        // entry then does nothing.
        connect(entry, &QAction::triggered, this, [this, w = QPointer<QMdiSubWindow>(window)] {
            if (w)
                m_area->setActiveSubWindow(w);
        });
    }
}

ProjectWorkspace* MainWindow::workspace() const
{
    // Returns the first subwindow whose widget is a ProjectWorkspace and skips any other
    // subwindows; the result is null when none is open.
    for (QMdiSubWindow* window : m_area->subWindowList())
        if (auto* child = qobject_cast<ProjectWorkspace*>(window->widget()))
            return child;
    return nullptr;
}

ProjectWorkspace* MainWindow::openWorkspace()
{
    // The workspace gets the data module and settings by reference; both belong to the window or
    // its caller.
    auto* child = new ProjectWorkspace(m_data, *m_settings);
    QMdiSubWindow* window = m_area->addSubWindow(child);
    window->setWindowIcon(GlyphIcon(Glyph::Application));
    // Delete-on-close destroys the workspace with its subwindow, which fires the destroyed
    // connection below and clears the project panel.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    m_panels[1]->setText(QStringLiteral("当前工程：") + m_data.projectName());
    connect(child, &QObject::destroyed, this, [this] {
        if (m_panels[1])
            m_panels[1]->clear();
    });
    return child;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Only the first workspace found is asked; if it refuses, the main window stays open.
    if (ProjectWorkspace* open = workspace(); open && !open->mayClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::newProject()
{
    // A subwindow that refuses to close stays open while the new-project dialog runs.
    closeAllWindows();
    ProjectDialog::createProject(this, m_data);
}

void MainWindow::manageProjects()
{
    // Stopped first so a manual call does not get a second manager from the pending timer.
    m_startupTimer.stop();
    closeAllWindows();
    // With no registry there is nothing to manage, and it returns silently after the windows are
    // closed.
    if (!m_data.hasRegistry())
        return;
    ProjectManager manager(m_data, *m_settings, this);
    manager.exec();
    // A workspace opens only when the manager reports a positive project id and the data module
    // has a project loaded.
    if (manager.openedProjectId() > 0 && m_data.hasProject())
        openWorkspace();
}

void MainWindow::printReports()
{
    const QMdiSubWindow* active = m_area->activeSubWindow();
    // Printing needs the active subwindow to hold a workspace; otherwise the action does nothing.
    if (!active || !qobject_cast<ProjectWorkspace*>(active->widget()))
        return;
    if (const auto& tool = ShellTools::instance().printReports)
        tool(this, m_data, *m_settings);
}

void MainWindow::mergeXml()
{
    if (const auto& tool = ShellTools::instance().mergeXml)
        tool(this, m_data, *m_settings);
}

void MainWindow::splitXml()
{
    if (const auto& tool = ShellTools::instance().splitXml)
        tool(this, m_data, *m_settings);
}

void MainWindow::quit()
{
    // close() goes through closeEvent, so an open workspace can still refuse after the user says
    // yes.
    if (AskYesNo(this, QStringLiteral("是否退出系统?")))
        close();
}

void MainWindow::editUsers()
{
    EditUsers(this, m_data, *m_settings);
}

void MainWindow::cascadeWindows()
{
    m_area->cascadeSubWindows();
}

// Horizontal: one strip above the other, each as wide as the area; vertical: side by side.
void MainWindow::tileWindows(Qt::Orientation orientation)
{
    // Minimized and hidden subwindows are left out and keep their state; only the others share the
    // area.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : m_area->subWindowList())
        if (!window->isMinimized() && window->isVisible())
            windows << window;
    if (windows.isEmpty())
        return;
    const QRect area = m_area->viewport()->rect();
    const int count = int(windows.size());
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow* window = windows.at(i);
        // Brought back to normal state first, so a maximized subwindow accepts the new geometry.
        window->showNormal();
        if (orientation == Qt::Horizontal) {
            // Edges come from integer division and each size is the next edge minus this one, so
            // strips meet without gaps. Example: a height of 700 with 3 windows gives edges 0,
            // 233, 466 and 700, which means heights of 233, 233 and 234.
            const int top = area.height() * i / count;
            const int bottom = area.height() * (i + 1) / count;
            window->setGeometry(0, top, area.width(), bottom - top);
        } else {
            const int left = area.width() * i / count;
            const int right = area.width() * (i + 1) / count;
            window->setGeometry(left, 0, right - left, area.height());
        }
    }
}

void MainWindow::closeCurrentWindow()
{
    // With no subwindows there is nothing to close.
    if (m_area->subWindowList().isEmpty())
        return;
    m_area->closeActiveSubWindow();
}

void MainWindow::closeAllWindows()
{
    const auto windows = m_area->subWindowList();
    // Closed windows go at once: the next project must not meet the last one's screens.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if ((*it)->close())
            delete *it;
}

bool MainWindow::openDocument(const QString& path, const QString& caption)
{
    // The desktop's default program is tried first; false comes back only when the built-in viewer
    // also cannot load the file, after telling the user.
    if (OpenWithDefaultHandler(path))
        return true;
    // No program on this desktop takes the file: show it ourselves.
    TextViewerDialog viewer(caption, this);
    if (!viewer.loadFile(path)) {
        ShowInformation(this, QStringLiteral("无法打开文件：") + QDir::toNativeSeparators(path));
        return false;
    }
    viewer.exec();
    return true;
}

void MainWindow::showHelp()
{
    // The guide window is built on first use and reused while m_guide still refers to it.
    if (!m_guide) {
        GuideBook book = GuideBook::load(core::InstallLayout::current().guideFolder());
        if (book.isEmpty()) {
            // Without the guide (a program copied without its data folder) the short help still opens.
            ProgramFiles::restoreMissing(m_data.home().root(), QString());
            openDocument(programFile(ProgramFiles::helpName()), QStringLiteral("使用说明"));
            return;
        }
        m_guide = new GuideWindow(std::move(book), this);
        m_guide->setAttribute(Qt::WA_DeleteOnClose);
    }
    // Jumps to the page for the screen the current workspace shows; with no workspace or screen
    // the caption is empty.
    m_guide->showScreenHelp(currentScreenCaption());
    m_guide->show();
    m_guide->raise();
    m_guide->activateWindow();
}

GuideWindow* MainWindow::guideWindow() const
{
    return m_guide;
}

QString MainWindow::currentScreenCaption() const
{
    const ProjectWorkspace* current = workspace();
    if (!current || !current->currentScreen())
        return {};
    const QPair<int, int> selected = current->selection();
    // The workspace's selection pair gives the navigation bar indexes whose item caption, trimmed,
    // names the screen.
    return current->navigationBar()->itemCaption(selected.first, selected.second).trimmed();
}

void MainWindow::showUpdateInfo()
{
    openDocument(programFile(ProgramFiles::releaseNotesName()), QStringLiteral("更新说明"));
}

void MainWindow::showDailyHint()
{
    // The dialog reads the hints file from the home root and gets the settings along with it.
    HintEveryDayDialog dialog(programFile(ProgramFiles::hintsName()), *m_settings, this);
    dialog.exec();
}

void MainWindow::showAbout()
{
    AboutDialog dialog(this);
    dialog.exec();
}

void MainWindow::startCalculator()
{
    // The desktop's own calculator is preferred; the built-in dialog is used only when it cannot
    // be started, and is reused while m_calculator still refers to it.
    if (StartDesktopCalculator())
        return;
    if (!m_calculator) {
        m_calculator = new CalculatorDialog(this);
        m_calculator->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_calculator->show();
    m_calculator->raise();
}

} // namespace bidreview::ui
