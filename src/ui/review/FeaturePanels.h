#pragma once

#include <QWidget>

namespace bidreview::store {
class DataModule;
}

namespace bidreview::ui {

class FeaturePanelPair;
class GridView;

// The two feature panels under a bill-item grid: "预算造价项目特征" (the counterpart's) on the left,
// "投标人项目特征" (the bidder row's) on the right, one segment a row, differing segments in the error
// colour. Without 比较项目特征序号 the enumeration markers do not count as a difference.
class FeaturePanels final : public QWidget
{
    Q_OBJECT
  public:
    explicit FeaturePanels(store::DataModule& data, QWidget* parent = nullptr);

    // The features of the bidder's bill item (QDID) and of the control-price item it is linked to;
    // both panels empty for 0.
    void showItem(qint64 bidderItem);
    // The features of a control-price bill item (QDID) the bidder did not price, beside an empty panel.
    void showControlItem(qint64 controlItem);

    GridView* controlPanel() const { return m_control; }
    GridView* bidderPanel() const { return m_bidder; }

  private:
    store::DataModule& m_data;
    GridView* m_control = nullptr;
    GridView* m_bidder = nullptr;
    FeaturePanelPair* m_pair = nullptr;
};

} // namespace bidreview::ui
