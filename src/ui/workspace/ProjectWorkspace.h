#pragma once

#include "workspace/ScreenRegistry.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace bidreview::ui {

class NavigationBar;

// The review workspace of the open project: the bar of evaluation steps on the left and, in the host
// panel on the right, the one screen chosen last.
class ProjectWorkspace final : public QWidget
{
    Q_OBJECT
  public:
    // The project must be open in data. The overview screen is opened at once.
    ProjectWorkspace(store::DataModule& data, core::SysConfig& settings, QWidget* parent = nullptr);
    ~ProjectWorkspace() override;

    // The workspace that exists, if any (there is at most one).
    static ProjectWorkspace* instance();

    // Opens the screen of that number in the host panel. Clicking the screen already shown (same
    // form, same code) leaves it alone. False when nothing could be shown; for a screen this version
    // does not have, the host panel says so (a notice, not a screen: currentScreen() stays empty).
    // The previous screen is destroyed at once (its grid layouts are saved before the next screen
    // reads them), so a screen must not call this from its own handlers: it calls ReturnToBidderScreen.
    bool ShowWorkspaceScreen(int screenNumber, bool closeCurrent = true);
    // For review screens that just dropped below three valid bidders: shows the bidder screen,
    // selects "投标人" and retires the calling screen once its handler has returned.
    void ReturnToBidderScreen();
    // Shows the headers and items of the project's evaluation method.
    void ApplyMethodVisibility();

    // As a click on the item (header, item) of the bar.
    void clickItem(int header, int item);

    NavigationBar* navigationBar() const { return m_bar; }
    QWidget* hostPanel() const { return m_host; }
    // The notice shown in the host panel for a screen not provided yet; nullptr until one was needed.
    QLabel* notice() const { return m_notice; }
    QWidget* currentScreen() const { return m_current; }
    int currentScreenNumber() const { return m_currentNumber; }
    QPair<int, int> selection() const { return {m_selectedHeader, m_selectedItem}; }
    // Number of screens created since the workspace was made; lets callers see a reload.
    int screensCreated() const { return m_screensCreated; }

    // Headers of the bar, in order.
    enum Header {
        Preparation,
        Qualification,
        Technical,
        CommerceLowestPrice,
        CommerceComprehensive,
        Results,
        Analysis // shown in both methods
    };

    // Whether the current screen lets itself be closed (it may ask about unapplied edits).
    bool mayClose();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildNavigation();
    // Asks the current screen before the click on screenNumber replaces it.
    bool mayLeaveFor(int screenNumber);
    void selectItem(int header, int item);
    void setItemVisible(int header, const QString& caption, bool visible);
    void retire(QWidget* screen);
    void showNotice(const QString& caption);
    void hideNotice();

    store::DataModule& m_data;
    core::SysConfig& m_settings;
    ScreenContext m_context;
    NavigationBar* m_bar = nullptr;
    QWidget* m_host = nullptr;
    QLabel* m_notice = nullptr;
    QPointer<QWidget> m_current;
    QString m_currentForm;
    int m_currentNumber = -1;
    int m_openedCode = 0;
    int m_selectedHeader = -1;
    int m_selectedItem = -1;
    int m_screensCreated = 0;
};

} // namespace bidreview::ui
