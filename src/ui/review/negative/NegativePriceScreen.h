#pragma once

#include "review/ReviewScreen.h"

class QComboBox;

namespace bidreview::ui {

class FeaturePanels;
class GridView;

// "报价负数" (stage 9): the bill items and quantity-priced measure items a bidder priced below zero,
// the bill items' marks set by hand, and the reject tick. The conclusion columns of the bidder list
// are brought up to date each time the screen opens.
class NegativePriceScreen final : public ReviewScreen
{
    Q_OBJECT
  public:
    enum Page { BillItemsPage = 0, MeasureItemsPage = 1 };

    NegativePriceScreen(ScreenContext context, QWidget* parent = nullptr);

    // "重新标记" of the bill items and "生成结论" of the measure items.
    void remarkBillItems();
    void remarkMeasureItems();

    ReviewPane* pane() const { return m_pane; }
    GridView* grid(Page page) const { return m_grids[page]; }
    QComboBox* viewFilter(Page page) const { return m_filters[page]; }
    FeaturePanels* featurePanels() const { return m_features; }

  protected:
    void opened() override;

  private:
    QWidget* buildPage(Page page);
    void load();
    void billItemChecked(int row, int column, bool checked);
    void showFeatures();

    ReviewPane* m_pane = nullptr;
    GridView* m_grids[2] = {};
    QComboBox* m_filters[2] = {};
    FeaturePanels* m_features = nullptr;
};

} // namespace bidreview::ui
