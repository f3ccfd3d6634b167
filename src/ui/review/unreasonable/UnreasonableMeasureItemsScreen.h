#pragma once

#include "review/ReviewScreen.h"

class QComboBox;

namespace bidreview::ui {

class ConsumptionGrids;
class GridView;

// "措施项目评审" (stage 16): every non-main quantity-priced measure item of the control price beside
// the bidder's linked items and their drop, rows at or beyond 合理项目下降比例 in the error colour; the
// tick "不合理报价" per row and the menu "标记不合理报价" store the mark and the deviation PCJE;
// "选择项目" links a bidder item; below, the consumption behind both items.
class UnreasonableMeasureItemsScreen final : public ReviewScreen
{
    Q_OBJECT
  public:
    UnreasonableMeasureItemsScreen(ScreenContext context, QWidget* parent = nullptr);

    // The bulk commands of the menu: mark (or unmark) the current bidder or every bidder.
    void runMarkCommand(bool mark, bool everyBidder);

    ReviewPane* pane() const { return m_pane; }
    GridView* grid() const { return m_grid; }
    QComboBox* viewFilter() const { return m_filter; }
    ConsumptionGrids* consumption() const { return m_consumption; }

  protected:
    void opened() override;

  private:
    QWidget* buildPage();
    void load();
    void showConsumption();
    void gridButton(int row, int column);
    void rowTicked(int row, int column, bool checked);

    ReviewPane* m_pane = nullptr;
    GridView* m_grid = nullptr;
    QComboBox* m_filter = nullptr;
    ConsumptionGrids* m_consumption = nullptr;
};

} // namespace bidreview::ui
