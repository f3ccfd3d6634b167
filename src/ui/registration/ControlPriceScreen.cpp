/*
 * Hosts three tabs sharing one screen context. At construction it loads the layouts for all their
 * grids from the home layout file, and at destruction it saves them. Each time a tab becomes
 * current, or the screen is shown by the program, it re-reads the control-price id from the
 * project database. Only then does it tell that tab to fill or activate.
 */
#include "registration/ControlPriceScreen.h"
#include "shell/GuardedAction.h"

#include "grid/ScreenLayouts.h"
#include "registration/ControlProject.h"
#include "registration/ControlProjectsTab.h"
#include "registration/MainItemsTab.h"
#include "registration/SubcontractTab.h"
#include "shell/Messages.h"
#include "store/DataModule.h"
#include "store/DatabaseError.h"

#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace bidreview::ui {

ControlPriceScreen::ControlPriceScreen(ScreenContext context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("TfrmAddYSZJ"));
    setWindowTitle(QStringLiteral("设置预算造价文件"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pcYSZJ"));
    m_projects = new ControlProjectsTab(m_context, m_tabs);
    m_mainItems = new MainItemsTab(m_context, m_tabs);
    m_subcontracts = new SubcontractTab(m_context, m_tabs);
    m_tabs->addTab(m_projects, QStringLiteral("预算造价文件"));
    m_tabs->addTab(m_mainItems, QStringLiteral("主要项目"));
    m_tabs->addTab(m_subcontracts, QStringLiteral("分包造价"));
    layout->addWidget(m_tabs);

    // Every grid of the three tabs is laid out from the one file, as for any screen.
    QString error;
    // A load error is shown, and construction carries on.
    if (!LoadGridLayouts(*this, m_context.data.home().gridLayoutPath(), &error))
        ShowError(this, error);
    // Connected after the tabs are added, so the first tab's selection does not trigger a fill;
    // the first fill comes from showEvent.
    connect(m_tabs, &QTabWidget::currentChanged, this, &ControlPriceScreen::activateTab);
}

ControlPriceScreen::~ControlPriceScreen()
{
    // Saved on destruction, so column changes made while the screen was open are kept; the result
    // is not checked.
    SaveGridLayouts(*this, m_context.data.home().gridLayoutPath());
}

void ControlPriceScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only shows requested by the program reload the tab. A spontaneous show from the window
    // system, such as restoring a minimized window, leaves the rows as they are.
    if (!event->spontaneous())
        activateTab(m_tabs->currentIndex());
}

void ControlPriceScreen::activateTab(int index)
{
    // The tabs read C from the data module; the project's own row is what counts, whoever changed it.
    RunGuarded(this, [&] {
        m_context.data.setControlPriceId(registration::ControlPriceId(m_context.data.project()));
    });
    // The cases follow the order of addTab; index -1, when no tab is current, falls to default.
    switch (index) {
    case ControlProjects:
        m_projects->fill();
        break;
    case MainItems:
        m_mainItems->activate();
        break;
    case Subcontracts:
        m_subcontracts->fill();
        break;
    default:
        break;
    }
}

} // namespace bidreview::ui
