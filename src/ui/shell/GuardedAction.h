#pragma once

#include "core/EngineError.h"
#include "core/Prompter.h"
#include "shell/Messages.h"

#include <utility>

class QWidget;

namespace bidreview::ui {

namespace detail {

template <typename Action, typename Show> bool RunGuardedShowing(Action&& action, Show&& show)
{
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const core::OperationCancelled&) {
        return false;
    } catch (const core::EngineError& error) {
        show(error.message());
        return false;
    }
}

} // namespace detail

// Runs one user action of a screen or dialog. A failure of the engine reaches the user as one message
// box and ends the action there (its unit of work has been rolled back); an operation the user
// cancelled ends quietly. Returns true when the action ran to its end.
template <typename Action> bool RunGuarded(core::Prompter& prompter, Action&& action)
{
    return detail::RunGuardedShowing(std::forward<Action>(action),
                                     [&prompter](const QString& message) { prompter.error(message); });
}

// The same for windows that have no prompter at hand (the project manager, the users): the message box
// opens over `parent`.
template <typename Action> bool RunGuarded(QWidget* parent, Action&& action)
{
    return detail::RunGuardedShowing(std::forward<Action>(action),
                                     [parent](const QString& message) { ShowError(parent, message); });
}

} // namespace bidreview::ui
