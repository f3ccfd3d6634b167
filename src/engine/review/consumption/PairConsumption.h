#pragma once

#include "review/consumption/ConsumptionEntry.h"

#include <QStringList>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// How the control price's consumption entries find their counterparts in a bid's ("消耗量对应方式：").
enum class ConsumptionPairing {
    ByCode = 0,         // "按材料编号对应": the last 15 characters of BH, any letter case
    ByNameSizeUnit = 1, // "按名称规格对应": NormaliseMaterialText of name + size + unit, else ByMaterialLinks
    ByOrder = 2,        // "按显示顺序对应": the entry at the same position
    ByMaterialLinks = 3, // "按主要材料设备中的对应关系对应": the links of the unit project's resources
};

inline constexpr ConsumptionPairing kDefaultConsumptionPairing = ConsumptionPairing::ByNameSizeUnit;

// The four captions, in mode order.
QStringList ConsumptionPairingCaptions();

// Gives each control entry its partner in the bidder's list (ConsumptionEntry::partner, -1 for none).
// ByMaterialLinks reads the resource links (YSJG.DYID) of the bidder's unit project bidderUnit (DWGCID)
// to its counterpart: the partner is the first bidder entry whose code ends like one of the bidder
// resources linked to a control resource whose code ends like the entry's. An entry without a code has
// no partner by code: codeless entries are no evidence of being the same resource.
void PairConsumption(store::Database& db, ConsumptionList& control, const ConsumptionList& bidder,
                     ConsumptionPairing mode, qint64 bidderUnit);

} // namespace bidreview::review
