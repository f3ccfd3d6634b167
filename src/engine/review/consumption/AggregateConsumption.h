#pragma once

#include "review/consumption/ConsumptionEntry.h"

#include <QString>

namespace bidreview::review {

// The resources an item uses in total, from its consumption breakdown as the import keeps it (HLXML:
// quota entries with GCSL, each with its DEXHL resources, a resource with its PHB mix components). A
// resource's quantity is per quota unit and a component's per unit of its resource, so both are
// multiplied out; the same resource (name, size and unit, trimmed, any letter case) is one
// entry with the quantities summed, in the order first met. Text that is empty or no XML gives an empty
// list: the breakdown is optional and a damaged one must not stop the review.
ConsumptionList AggregateConsumption(const QString& text);

// Largest quantity first, as the committee reads the lists. Clears the partners (indexes change).
void SortByQuantity(ConsumptionList& list);

} // namespace bidreview::review
