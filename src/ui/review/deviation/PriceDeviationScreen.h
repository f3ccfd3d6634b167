#pragma once

#include "review/ReviewScreen.h"
#include "review/common/ReviewContext.h"

class QLineEdit;
class QPushButton;

namespace bidreview::ui {

class GridView;

// "报价偏差评审" (stage 17, lowest-price method): per bidder the deviation of its unreasonably priced
// items, the other deviations the committee types in (a number or an expression), the share of the
// control price (red beyond 2 %) and the risk deposit from the coefficient ("计算"). Opening recomputes
// the deviation totals. A bid is declared void from its row; there is no reject tick at this stage.
class PriceDeviationScreen final : public ReviewScreen
{
    Q_OBJECT
  public:
    PriceDeviationScreen(ScreenContext context, QWidget* parent = nullptr);

    // "计算" with the coefficient in the field.
    void calculate();

    GridView* grid() const { return m_grid; }
    QLineEdit* coefficientField() const { return m_coefficient; }
    QPushButton* calculateButton() const { return m_calculate; }

  protected:
    void opened() override;

  private:
    QWidget* buildCoefficientPanel();
    void load();
    void reloadLater();
    void cellEdited(int row, int column);
    void buttonClicked(int row, int column);
    void coefficientEdited();
    void declareVoid(qint64 bidder);

    GridView* m_grid = nullptr;
    QLineEdit* m_coefficient = nullptr;
    QPushButton* m_calculate = nullptr;
    review::ReviewContext m_review;
};

} // namespace bidreview::ui
