#pragma once

#include <functional>

class QWidget;

namespace bidreview::core {
class SysConfig;
}
namespace bidreview::store {
class DataModule;
}

namespace bidreview::ui {

// The dialogs the main window's menus reach but other parts of the program provide: report
// printing and the XML merge and split tools. A command whose tool is not installed is disabled.
struct ShellTools final
{
    using Tool = std::function<void(QWidget* parent, store::DataModule& data, core::SysConfig& settings)>;

    Tool printReports; // "报表列印", only while a review workspace is the active inner window
    Tool mergeXml;     // XML merge dialog
    Tool splitXml;     // XML split dialog

    // The tools of the program, with everything of RegisterShellTools() in it.
    static ShellTools& instance();
};

// Installs the program's tools; each provider adds its line here (ShellToolList.cpp).
void RegisterShellTools(ShellTools& tools);

} // namespace bidreview::ui
