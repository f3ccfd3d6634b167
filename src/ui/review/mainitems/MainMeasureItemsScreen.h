#pragma once

#include "review/ReviewScreen.h"

class QComboBox;

namespace bidreview::ui {

class GridView;

// "主要措施项目评审" (stage 11, lowest-price method only): every main quantity-priced measure item of
// the control price beside each measure item of the bidder linked to it, the rows at or beyond
// 主要措施项目下降比例 in the error colour, "选择项目" to choose the bidder's partner by hand, and the
// reject tick. Each bidder's count (zycsxmCount) is brought up to date when the screen opens.
class MainMeasureItemsScreen final : public ReviewScreen
{
    Q_OBJECT
  public:
    MainMeasureItemsScreen(ScreenContext context, QWidget* parent = nullptr);

    // "选择项目" of the grid row: "匹配措施项目" for the bidder and the row's control item; the counts
    // and the list again when a choice was written.
    void chooseItem(int row);

    ReviewPane* pane() const { return m_pane; }
    GridView* grid() const { return m_grid; }
    QComboBox* viewFilter() const { return m_filter; }

  protected:
    void opened() override;

  private:
    QWidget* buildPage();
    void load();
    void gridButton(int row, int column);

    ReviewPane* m_pane = nullptr;
    GridView* m_grid = nullptr;
    QComboBox* m_filter = nullptr;
};

} // namespace bidreview::ui
