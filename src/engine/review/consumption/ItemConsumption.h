#pragma once

#include "review/common/ItemTable.h"
#include "review/consumption/ConsumptionFindings.h"
#include "review/consumption/PairConsumption.h"

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The consumption behind a control-price item and the bidder's item linked to it, side by side.
struct ItemConsumption
{
    ConsumptionList control; // sorted by quantity, each with its partner
    ConsumptionList bidder;  // sorted by quantity; empty without a bidder item
    ConsumptionFindings findings;
};

// Reads both items' HLXML (bill items: FBFX by QDID, measure items: DECS by CSID), aggregates and sorts
// both lists and pairs them in the mode; the bidder item's unit project serves the links. bidderItem 0:
// the control list alone, every entry unpaired.
ItemConsumption CompareItemConsumption(store::Database& db, ItemTable table, qint64 controlItem,
                                       qint64 bidderItem, ConsumptionPairing mode,
                                       int decimals = kConsumptionDecimals);

} // namespace bidreview::review
