/*
 * Holds the navigation bar, built from kNavigation, and a host panel that shows one screen at a
 * time. A click on a bar item skips stage labels and asks the current screen (if it is a
 * LeaveCheck) before replacing it. It then marks the item and creates the screen through
 * ScreenRegistry. m_current, m_currentForm, m_currentNumber and m_openedCode together decide
 * whether a click reopens the screen already shown. A file-level QPointer lets screens reach the
 * workspace through instance(). ApplyMethodVisibility switches between the two commerce headers
 * and a few items by evaluation method.
 */
#include "workspace/ProjectWorkspace.h"
#include "shell/GuardedAction.h"
#include "shell/WaitCursor.h"

#include "store/DataModule.h"
#include "store/DatabaseError.h"
#include "store/EvaluationParameterStore.h"
#include "workspace/LeaveCheck.h"
#include "workspace/NavigationBar.h"
#include "workspace/ScreenCode.h"
#include "workspace/ScreenTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace bidreview::ui {

namespace {

// A QPointer becomes null by itself once the workspace is destroyed, so instance() never returns a
// dangling pointer.
QPointer<ProjectWorkspace> g_workspace;

struct ItemDef
{
    const char16_t* caption;
    const char16_t* screen; // empty: no screen
};

// The order of kNavigation must match the Header enum: addHeader is called in this order and the
// enum values are used as header indexes.
struct HeaderDef
{
    const char16_t* caption;
    std::initializer_list<ItemDef> items;
};

// Display order of the bar. The two commerce headers share their caption; the method decides which
// one is shown.
const HeaderDef kNavigation[] = {
    {u"投标准备",
     {{u"基本设置", u"17"},
      {u"新增评委", u"0"},
      {u"预算造价文件", u"1"},
      {u"计算控制价", u"2"},
      {u"投标人", u"3"}}},
    {u"资格标评审", {{u"资格标评审", u"4"}}},
    {u"技术标评审", {{u"技术标评审", u"5"}}},
    {u"商务标评审",
     {{u"初步评审>>", u""},
      {u"符合性评审", u"6"},
      {u"算术性修正", u"7"},
      {u"否决性评审>>", u""},
      {u"清单核对", u"19"},
      {u"报价负数", u"20"},
      {u"主要分部分项", u"8"},
      {u"主要措施项目", u"9"},
      {u"措施不可竞争费", u"10"},
      {u"主要材料设备", u"11"},
      {u"其它费用", u"12"},
      {u"合理性评审>>", u""},
      {u"分部分项", u"13"},
      {u"措施项目", u"14"},
      {u"报价偏差", u"15"}}},
    {u"商务标评审",
     {{u"初步评审>>", u""},
      {u"符合性评审", u"6"},
      {u"详细评审>>", u""},
      {u"算术性修正", u"7"},
      {u"清单核对", u"19"},
      {u"报价负数", u"20"},
      {u"措施不可竞争费", u"10"},
      {u"主要材料设备", u"11"},
      {u"其它费用", u"12"}}},
    {u"评审结果", {{u"计算基准价", u"21"}, {u"评审结果", u"16"}, {u"报表打印", u"18"}}},
    {u"辅助分析", {{u"报价对比", u"22"}, {u"雷同性分析", u"23"}, {u"图表分析", u"24"}}},
};

} // namespace

ProjectWorkspace::ProjectWorkspace(store::DataModule& data, core::SysConfig& settings, QWidget* parent)
    : QWidget(parent), m_data(data), m_settings(settings), m_context{data, settings, *this}
{
    setObjectName(QStringLiteral("TfrmChild"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("投标评审"));
    // The last workspace constructed is the one instance() returns.
    g_workspace = this;

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    m_bar = new NavigationBar(splitter);
    m_host = new QWidget(splitter);
    m_host->setObjectName(QStringLiteral("HostPanel"));
    auto* hostLayout = new QVBoxLayout(m_host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    splitter->addWidget(m_bar);
    splitter->addWidget(m_host);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({210, 800});
    layout->addWidget(splitter);

    buildNavigation();
    connect(m_bar, &NavigationBar::itemClicked, this, &ProjectWorkspace::clickItem);

    // The parameters first, so the overview screen shows what the project holds.
    if (m_data.hasProject())
        RunGuarded(m_data.prompter(),
                   [this] { store::LoadEvaluationParameters(m_data.project(), m_data.parameters()); });
    // Opens the first item of the first header; with no current screen the leave check passes at
    // once.
    m_bar->setActiveHeader(Preparation);
    clickItem(Preparation, 0);
    resize(1000, 660);
}

ProjectWorkspace::~ProjectWorkspace()
{
    // Screens hold the context by reference: they go first, while it is still whole.
    delete m_host;
    m_host = nullptr;
    // Cleared only if still this workspace, so a newer one keeps its pointer.
    if (g_workspace == this)
        g_workspace = nullptr;
}

ProjectWorkspace* ProjectWorkspace::instance()
{
    return g_workspace.data();
}

void ProjectWorkspace::buildNavigation()
{
    for (const HeaderDef& header : kNavigation) {
        const int h = m_bar->addHeader(QString::fromUtf16(header.caption));
        for (const ItemDef& item : header.items)
            m_bar->addItem(h, QString::fromUtf16(item.caption), QString::fromUtf16(item.screen));
    }
}

void ProjectWorkspace::setItemVisible(int header, const QString& caption, bool visible)
{
    // Sets every item with that caption, not only the first.
    for (int i = 0; i < m_bar->itemCount(header); ++i)
        if (m_bar->itemCaption(header, i) == caption)
            m_bar->setItemVisible(header, i, visible);
}

void ProjectWorkspace::ApplyMethodVisibility()
{
    const bool comprehensive =
        m_data.parameters().evaluationMethod == core::EvaluationParameters::kComprehensiveMethod;
    // Exactly one of the two same-caption commerce headers is visible at a time.
    m_bar->setHeaderVisible(CommerceLowestPrice, !comprehensive);
    m_bar->setHeaderVisible(CommerceComprehensive, comprehensive);
    // Every step of an evaluation is reachable: the judges, their reviews, the results and the
    // reports in both methods; the price each method computes in its own.
    setItemVisible(Preparation, QStringLiteral("新增评委"), true);
    setItemVisible(Preparation, QStringLiteral("计算控制价"), !comprehensive);
    setItemVisible(Results, QStringLiteral("计算基准价"), comprehensive);
    m_bar->setHeaderVisible(Results, true);
}

void ProjectWorkspace::showEvent(QShowEvent* event)
{
    // Each show re-reads the method, so a change made elsewhere reaches the bar.
    ApplyMethodVisibility();
    QWidget::showEvent(event);
}

void ProjectWorkspace::selectItem(int header, int item)
{
    // Unmarks the old item only when it is another one; it does not record the new selection,
    // which its callers do.
    if (m_selectedHeader >= 0 && m_selectedItem >= 0 &&
        (m_selectedHeader != header || m_selectedItem != item))
        m_bar->setItemSelected(m_selectedHeader, m_selectedItem, false);
    m_bar->setItemSelected(header, item, true);
}

void ProjectWorkspace::clickItem(int header, int item)
{
    // Guards against calls from code as well as clicks: out-of-range items are ignored.
    if (header < 0 || item < 0 || item >= m_bar->itemCount(header))
        return;
    if (NavigationBar::isStageLabel(m_bar->itemCaption(header, item)))
        return;
    // An item whose screen text is not a number is selected without a leave check and without a
    // screen.
    bool isNumber = false;
    const int number = m_bar->itemScreenNumber(header, item).toInt(&isNumber);
    if (isNumber && !mayLeaveFor(number))
        return;
    selectItem(header, item);
    if (isNumber)
        ShowWorkspaceScreen(number);
    // Recorded even when the screen could not be shown, so the bar keeps the item the user chose.
    m_selectedHeader = header;
    m_selectedItem = item;
}

bool ProjectWorkspace::mayLeaveFor(int screenNumber)
{
    // Screens that are not LeaveChecks never hold the user back.
    auto* check = dynamic_cast<LeaveCheck*>(m_current.data());
    if (!check)
        return true;
    const std::optional<ScreenInfo> info = ScreenInfoOf(screenNumber);
    // The code the target would open with: its own code, else the one currently set, as
    // ShowWorkspaceScreen does.
    const int code = info && info->code ? *info->code : CurrentScreenCode();
    // Clicking the screen shown leaves it where it is.
    if (info && m_currentForm == info->formClass && code == m_openedCode)
        return true;
    return check->mayLeave();
}

bool ProjectWorkspace::mayClose()
{
    auto* check = dynamic_cast<LeaveCheck*>(m_current.data());
    return !check || check->mayLeave();
}

void ProjectWorkspace::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the workspace open with the screen's edits.
    if (!mayClose()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool ProjectWorkspace::ShowWorkspaceScreen(int screenNumber, bool closeCurrent)
{
    const std::optional<ScreenInfo> info = ScreenInfoOf(screenNumber);
    if (!info)
        return false;
    // The global code is set before the same-screen check, so two items sharing a form but not a
    // code open separately.
    if (info->code)
        SetCurrentScreenCode(*info->code);
    if (m_current && m_currentForm == info->formClass && CurrentScreenCode() == m_openedCode)
        return true;
    // With closeCurrent false the previous screen stays in the layout; ReturnToBidderScreen
    // removes it later.
    if (m_current && closeCurrent) {
        // Destroyed now, not later: its grid layouts must be saved before the next screen reads them.
        QWidget* previous = m_current.data();
        // Members are cleared before delete, so nothing reached during destruction sees the dying
        // screen as current.
        m_current = nullptr;
        m_currentForm.clear();
        m_currentNumber = -1;
        delete previous;
    }

    hideNotice();
    const WaitCursor busy;
    // The code the screen is built with, which later same-screen checks compare against.
    m_openedCode = CurrentScreenCode();
    QWidget* screen = nullptr;
    // A screen that cannot be built says why and leaves the host panel empty; the user may click again.
    if (!RunGuarded(m_data.prompter(),
                    [&] { screen = ScreenRegistry::instance().create(screenNumber, m_context, m_host); }))
        return false;
    // The registry has no screen for this number: the notice takes its place, and m_current stays
    // empty.
    if (!screen) {
        showNotice(info->caption);
        return false;
    }
    ++m_screensCreated;
    // Reparented as a plain child, even if the screen was created as a window.
    screen->setParent(m_host, Qt::Widget);
    if (screen->windowTitle().isEmpty())
        screen->setWindowTitle(info->caption);
    setWindowTitle(screen->windowTitle());
    m_host->layout()->addWidget(screen);
    m_current = screen;
    m_currentForm = info->formClass;
    m_currentNumber = screenNumber;
    screen->show();
    return true;
}

// An item of the bar whose screen this version does not have yet: a blank panel would look broken.
void ProjectWorkspace::showNotice(const QString& caption)
{
    // Made on first need and then reused: only its text changes.
    if (!m_notice) {
        m_notice = new QLabel(m_host);
        m_notice->setObjectName(QStringLiteral("ScreenNotice"));
        m_notice->setAlignment(Qt::AlignCenter);
        m_notice->setWordWrap(true);
        QFont font = m_notice->font();
        font.setPointSizeF(font.pointSizeF() * 1.2);
        m_notice->setFont(font);
        m_notice->setStyleSheet(QStringLiteral("color: #555555;"));
        m_host->layout()->addWidget(m_notice);
    }
    m_notice->setText(QStringLiteral("「%1」尚未提供，将在后续版本中加入。").arg(caption));
    m_notice->show();
    setWindowTitle(caption);
}

void ProjectWorkspace::hideNotice()
{
    if (m_notice)
        m_notice->hide();
}

// Used for a screen whose handler is still on the stack, where an immediate delete would pull the
// object out from under it.
void ProjectWorkspace::retire(QWidget* screen)
{
    screen->hide();
    m_host->layout()->removeWidget(screen);
    // The screen's own handler is still running when this is called: it goes when that has returned.
    screen->deleteLater();
}

void ProjectWorkspace::ReturnToBidderScreen()
{
    // A QPointer, so a previous screen destroyed meanwhile reads as null instead of dangling.
    const QPointer<QWidget> previous = m_current;
    SetCurrentScreenCode(3);
    const bool shown = ShowWorkspaceScreen(kBidderScreen, false);
    // Looked up by caption, so the selection follows the item even if the bar's order changes.
    const QPair<int, int> bidders = m_bar->findItem(QStringLiteral("投标准备"), QStringLiteral("投标人"));
    if (bidders.first >= 0) {
        m_bar->setActiveHeader(bidders.first);
        selectItem(bidders.first, bidders.second);
        m_selectedHeader = bidders.first;
        m_selectedItem = bidders.second;
    }
    // Retires the calling screen when another screen took its place or nothing could be shown; if
    // the bidder screen was already current, it stays.
    if (previous && (!shown || previous != m_current)) {
        // Equal only when creation failed, since closeCurrent false left the old screen current.
        if (m_current == previous) {
            // No bidder screen could be made: the calling screen still goes.
            m_current = nullptr;
            m_currentForm.clear();
            m_currentNumber = -1;
        }
        retire(previous);
    }
}

} // namespace bidreview::ui
