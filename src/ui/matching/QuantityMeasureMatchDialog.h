#pragma once

#include "matching/MeasureMatchDialog.h"

namespace bidreview::ui {

// "匹配措施项目": chooses the bidder's partner of a control-price quantity-priced measure item (DECS),
// opened from the measure-item reviews; a double click on a row confirms too.
class QuantityMeasureMatchDialog final : public MeasureMatchDialog
{
    Q_OBJECT
  public:
    QuantityMeasureMatchDialog(store::DataModule& data, qint64 bidder, qint64 controlDivision,
                               qint64 controlItem, QWidget* parent = nullptr);
};

// Shows "匹配措施项目" modally; true when a choice was written.
bool MatchQuantityMeasureDialog(QWidget* parent, store::DataModule& data, qint64 bidder,
                                qint64 controlDivision, qint64 controlItem);

} // namespace bidreview::ui
