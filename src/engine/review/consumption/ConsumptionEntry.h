#pragma once

#include <QList>
#include <QString>

namespace bidreview::review {

// One resource (labour, material, machine) of an item's consumption breakdown, with what the item as
// a whole uses of it.
struct ConsumptionEntry
{
    QString code;        // BH
    QString name;        // MC
    QString size;        // GG (规格)
    QString unit;        // DW
    double quantity = 0; // SL for the whole item
    int partner = -1;    // on the control side after PairConsumption: index in the bidder's list
};

using ConsumptionList = QList<ConsumptionEntry>;

} // namespace bidreview::review
