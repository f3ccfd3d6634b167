#pragma once

#include <QHash>
#include <functional>

class QWidget;

namespace bidreview::core {
class SysConfig;
}
namespace bidreview::store {
class DataModule;
}

namespace bidreview::ui {

class ProjectWorkspace;

// What a screen of the workspace works with: the open project, the workstation settings and the
// workspace itself (for ReturnToBidderScreen and the method visibility).
struct ScreenContext
{
    store::DataModule& data;
    core::SysConfig& settings;
    ProjectWorkspace& workspace;
};

// Makes the screen of a screen number; the widget is parented to host. Its window title is its
// caption. A factory may throw; the workspace then stays empty.
using ScreenFactory = std::function<QWidget*(ScreenContext& context, QWidget* host)>;

// Screen number -> factory. A number without a factory opens nothing, so the workspace works while
// screens are still being added.
class ScreenRegistry final
{
  public:
    // The registry of the program, with every screen of RegisterScreens() in it.
    static ScreenRegistry& instance();

    void add(int screenNumber, ScreenFactory factory);
    void remove(int screenNumber);
    bool contains(int screenNumber) const { return m_factories.contains(screenNumber); }
    // The factory of the number; empty when there is none.
    ScreenFactory factory(int screenNumber) const { return m_factories.value(screenNumber); }
    // nullptr when the number has no factory.
    QWidget* create(int screenNumber, ScreenContext& context, QWidget* host) const;

  private:
    QHash<int, ScreenFactory> m_factories;
};

// Registers the program's screens; each screen adds its line here (ScreenList.cpp).
void RegisterScreens(ScreenRegistry& registry);

} // namespace bidreview::ui
