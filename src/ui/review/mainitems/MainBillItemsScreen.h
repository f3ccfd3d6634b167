#pragma once

#include "review/ReviewScreen.h"

class QComboBox;

namespace bidreview::ui {

class FeaturePanels;
class GridView;

// "主要项目清单评审" (stage 10, lowest-price method only): every main bill item of the control price
// beside the bidder's linked item and the percentage it stays below, the rows at or beyond
// 主要项目下降比例 in the error colour, "较正编号..." to exchange links, and the reject tick. Each
// bidder's count of such items (zyfbfxCount) is brought up to date when the screen opens.
class MainBillItemsScreen final : public ReviewScreen
{
    Q_OBJECT
  public:
    MainBillItemsScreen(ScreenContext context, QWidget* parent = nullptr);

    // "较正编号..." of the grid row: the re-link dialog under screen code 10; the list again after OK.
    void relinkRow(int row);

    ReviewPane* pane() const { return m_pane; }
    GridView* grid() const { return m_grid; }
    QComboBox* viewFilter() const { return m_filter; }
    FeaturePanels* featurePanels() const { return m_features; }

  protected:
    void opened() override;

  private:
    QWidget* buildPage();
    void load();
    void showFeatures();
    void gridButton(int row, int column);

    ReviewPane* m_pane = nullptr;
    GridView* m_grid = nullptr;
    QComboBox* m_filter = nullptr;
    FeaturePanels* m_features = nullptr;
};

} // namespace bidreview::ui
