#pragma once

#include "matching/MeasureMatchDialog.h"

namespace bidreview::ui {

// "匹配项目": chooses the bidder's partner of a control-price rate-priced measure item (FLCS),
// opened from the non-competitive fee check.
class RateMeasureMatchDialog final : public MeasureMatchDialog
{
    Q_OBJECT
  public:
    RateMeasureMatchDialog(store::DataModule& data, qint64 bidder, qint64 controlDivision, qint64 controlItem,
                           QWidget* parent = nullptr);
};

// Shows "匹配项目" modally; true when a choice was written.
bool MatchRateMeasureDialog(QWidget* parent, store::DataModule& data, qint64 bidder, qint64 controlDivision,
                            qint64 controlItem);

} // namespace bidreview::ui
