/*
 * Holds the single ShellTools, which RegisterShellTools fills once on first access.
 */
#include "shell/ShellTools.h"

#include <QtGlobal>

namespace bidreview::ui {

ShellTools& ShellTools::instance()
{
    static ShellTools tools;
    static const bool registered = (RegisterShellTools(tools), true);
    Q_UNUSED(registered);
    return tools;
}

} // namespace bidreview::ui
