/*
 * Stores screen factories by number and builds widgets through them. instance() creates the
 * program's single registry on first use and fills it by calling RegisterScreens.
 */
#include "workspace/ScreenRegistry.h"

#include <QtGlobal>

namespace bidreview::ui {

ScreenRegistry& ScreenRegistry::instance()
{
    static ScreenRegistry registry;
    // The static bool's initializer runs RegisterScreens exactly once, on the first instance()
    // call. C++ static initialization makes that single run thread-safe.
    static const bool registered = (RegisterScreens(registry), true);
    Q_UNUSED(registered);
    return registry;
}

void ScreenRegistry::add(int screenNumber, ScreenFactory factory)
{
    m_factories.insert(screenNumber, std::move(factory));
}

void ScreenRegistry::remove(int screenNumber)
{
    m_factories.remove(screenNumber);
}

QWidget* ScreenRegistry::create(int screenNumber, ScreenContext& context, QWidget* host) const
{
    const auto found = m_factories.constFind(screenNumber);
    // An entry holding an empty std::function is treated as missing. It returns nullptr instead of
    // throwing std::bad_function_call.
    if (found == m_factories.constEnd() || !found.value())
        return nullptr;
    return found.value()(context, host);
}

} // namespace bidreview::ui
