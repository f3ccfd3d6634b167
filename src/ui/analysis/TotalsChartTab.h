#pragma once

#include "workspace/ScreenRegistry.h"

#include <QWidget>

namespace bidreview::ui {

class ChartPanel;

// The totals chart of "图表分析" as a page of the project overview. Drawn when the page is first
// shown, so opening the overview costs nothing extra.
class TotalsChartTab final : public QWidget
{
    Q_OBJECT
  public:
    TotalsChartTab(ScreenContext context, QWidget* parent = nullptr);

    void reload();
    ChartPanel* panel() const { return m_panel; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    ScreenContext m_context;
    ChartPanel* m_panel = nullptr;
    bool m_loaded = false;
};

} // namespace bidreview::ui
