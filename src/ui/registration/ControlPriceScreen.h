#pragma once

#include "workspace/ScreenRegistry.h"

#include <QWidget>

class QTabWidget;

namespace bidreview::ui {

class ControlProjectsTab;
class MainItemsTab;
class SubcontractTab;

// The screen "设置预算造价文件": the control-price projects, the marking of the main items and the
// subcontract values, one tab each. A tab loads its rows each time it is opened.
class ControlPriceScreen final : public QWidget
{
    Q_OBJECT
  public:
    ControlPriceScreen(ScreenContext context, QWidget* parent = nullptr);
    ~ControlPriceScreen() override;
    ControlPriceScreen(const ControlPriceScreen&) = delete;
    ControlPriceScreen& operator=(const ControlPriceScreen&) = delete;

    enum Tab { ControlProjects, MainItems, Subcontracts };

    QTabWidget* tabs() const { return m_tabs; }
    ControlProjectsTab* projectsTab() const { return m_projects; }
    MainItemsTab* mainItemsTab() const { return m_mainItems; }
    SubcontractTab* subcontractTab() const { return m_subcontracts; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void activateTab(int index);

    ScreenContext m_context;
    QTabWidget* m_tabs = nullptr;
    ControlProjectsTab* m_projects = nullptr;
    MainItemsTab* m_mainItems = nullptr;
    SubcontractTab* m_subcontracts = nullptr;
};

} // namespace bidreview::ui
