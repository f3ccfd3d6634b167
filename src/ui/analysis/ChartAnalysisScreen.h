#pragma once

#include "analysis/PriceComparison.h"
#include "workspace/ScreenRegistry.h"

#include <QWidget>

class QComboBox;

namespace bidreview::ui {

class ChartPanel;

// "图表分析": the bid totals against the control price, the lowest control price and the benchmark;
// the spread of every bidder's unit prices around the control price's; and the prices of one row
// across the bidders (the row last selected in "报价对比", else the first with prices).
class ChartAnalysisScreen final : public QWidget
{
    Q_OBJECT
  public:
    ChartAnalysisScreen(ScreenContext context, QWidget* parent = nullptr);

    // Reads the totals and the comparison of the chosen table again and redraws every chart.
    void reload();
    // Draws the item chart for that row of a comparison (whose bidders order its prices).
    void showItem(const analysis::ComparisonRow& row, const QList<analysis::ComparisonBidder>& bidders);

    ChartPanel* totalsPanel() const { return m_totals; }
    ChartPanel* deviationPanel() const { return m_deviations; }
    ChartPanel* itemPanel() const { return m_item; }
    QComboBox* tableCombo() const { return m_table; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void loadComparison();
    void showRememberedItem();

    ScreenContext m_context;
    ChartPanel* m_totals = nullptr;
    ChartPanel* m_deviations = nullptr;
    ChartPanel* m_item = nullptr;
    QComboBox* m_table = nullptr;
    analysis::PriceComparison m_comparison;
    bool m_opened = false;
};

} // namespace bidreview::ui
