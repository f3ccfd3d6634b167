#pragma once

#include "review/consumption/ConsumptionEntry.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;

namespace bidreview::ui {

class GridView;

// The consumption behind one item on both sides: "预算造价 ..." on the left, "投标人 ..." on the right,
// one entry a row (fields idx, bh, mc, gg, dw, sl). In the control grid the "sl" cell is in the error
// colour when the bidder uses less of the resource, magenta when the entry has no partner. The two
// grids scroll together; a control row selects its partner's row, a bidder row the same row number.
class ConsumptionGrids final : public QWidget
{
    Q_OBJECT
  public:
    ConsumptionGrids(const QString& controlCaption, const QString& controlGrid, const QString& bidderCaption,
                     const QString& bidderGrid, QWidget* parent = nullptr);

    // Shows both lists (the control list paired: ConsumptionEntry::partner), two spare rows after each.
    void showLists(review::ConsumptionList control, review::ConsumptionList bidder);

    GridView* controlGrid() const { return m_control; }
    GridView* bidderGrid() const { return m_bidder; }
    const review::ConsumptionList& controlList() const { return m_controlList; }

  private:
    void styleControlCell(int row, int column, QColor& foreground) const;
    void controlRowChanged(int row);
    void bidderRowChanged(int row);

    GridView* m_control = nullptr;
    GridView* m_bidder = nullptr;
    review::ConsumptionList m_controlList;
    review::ConsumptionList m_bidderList;
    bool m_syncing = false;
};

// "消耗量对应方式：" with the four pairing modes, default 按名称规格对应.
QComboBox* MakePairingChoice(QWidget* parent);

} // namespace bidreview::ui
