/*
 * Fills the ShellTools slots with lambdas that each build one dialog on the stack and run it
 * modally with exec(), returning when the user closes it.
 */
#include "shell/ShellTools.h"

#include "bidfile/MergeBidFilesDialog.h"
#include "bidfile/SplitBidFileDialog.h"
#include "reports/ReportPrintDialog.h"
#include "store/DataModule.h"

namespace bidreview::ui {

// One line per tool, for example: tools.mergeXml = [](QWidget* parent, auto& data, auto& settings) {...};
void RegisterShellTools(ShellTools& tools)
{
    // The merge and split tools need only the data module's prompter; their settings argument goes
    // unused.
    tools.mergeXml = [](QWidget* parent, store::DataModule& data, core::SysConfig&) {
        MergeBidFilesDialog(data.prompter(), parent).exec();
    };
    tools.splitXml = [](QWidget* parent, store::DataModule& data, core::SysConfig&) {
        SplitBidFileDialog(data.prompter(), parent).exec();
    };
    tools.printReports = [](QWidget* parent, store::DataModule& data, core::SysConfig& settings) {
        ReportPrintDialog(data, settings, parent).exec();
    };
}

} // namespace bidreview::ui
