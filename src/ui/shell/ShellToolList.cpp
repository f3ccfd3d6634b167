#include "shell/ShellTools.h"

#include <QtGlobal>

namespace bidreview::ui {

// One line per tool, for example: tools.mergeXml = [](QWidget* parent, auto& data, auto& settings) {...};
void RegisterShellTools(ShellTools& tools)
{
    Q_UNUSED(tools);
}

} // namespace bidreview::ui
