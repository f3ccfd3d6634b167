#pragma once

#include <QDialog>

namespace bidreview::core {
class SysConfig;
}
namespace bidreview::store {
class DataModule;
}

namespace bidreview::ui {

class ReportPrintPanel;

// "报表列印" as the main window's "打印报表..." opens it: the report panel in a dialog of its own.
class ReportPrintDialog final : public QDialog
{
  public:
    ReportPrintDialog(store::DataModule& data, core::SysConfig& settings, QWidget* parent = nullptr);

    ReportPrintPanel* panel() const { return m_panel; }

  private:
    ReportPrintPanel* m_panel = nullptr;
};

} // namespace bidreview::ui
