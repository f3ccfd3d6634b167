#pragma once

#include "workspace/ScreenRegistry.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace bidreview::ui {

// "计算控制价": the lowest control price from the control price and the lowering K. The button stores
// K, computes the lowest control price and applies the price limits to every bidder.
class LowestControlPriceScreen final : public QWidget
{
    Q_OBJECT
  public:
    LowestControlPriceScreen(ScreenContext context, QWidget* parent = nullptr);

    // "保存并计算最低价控制价".
    void compute();

    QLineEdit* controlPriceEdit() const { return m_controlPrice; }
    QLineEdit* kEdit() const { return m_k; }
    QLineEdit* lowestEdit() const { return m_lowest; }
    QPushButton* computeButton() const { return m_compute; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QWidget* buildForm();
    void showValues();

    ScreenContext m_context;
    QLineEdit* m_controlPrice = nullptr;
    QLineEdit* m_k = nullptr;
    QLineEdit* m_lowest = nullptr;
    QPushButton* m_compute = nullptr;
};

} // namespace bidreview::ui
