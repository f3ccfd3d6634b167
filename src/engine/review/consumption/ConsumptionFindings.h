#pragma once

#include "review/consumption/ConsumptionEntry.h"

namespace bidreview::review {

// What the labels under the consumption grids count once the control list is paired.
struct ConsumptionFindings
{
    int lower = 0; // "用量低于预算造价数：": the partner uses less (quantities rounded to `decimals`)
    int unpaired = 0; // "未对应含量数：": control entries without partner
};

// The quantities are compared as the grid shows them: rounded to the decimals of its "sl" column.
inline constexpr int kConsumptionDecimals = 3;

ConsumptionFindings CountConsumptionFindings(const ConsumptionList& control, const ConsumptionList& bidder,
                                             int decimals = kConsumptionDecimals);

// Whether the control entry's rounded quantity exceeds its partner's (false without partner).
bool UsesLessThanControl(const ConsumptionEntry& entry, const ConsumptionList& bidder,
                         int decimals = kConsumptionDecimals);

} // namespace bidreview::review
