#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// Above the unit projects of bidder T, once their fee summaries are corrected, rounded to `decimals`
// half away from zero (the equipment fee of a price-list row, Round(SL x Round(DJ,2),2), and the
// roundings inside the sums are the database's):
// - each single project: its unit projects' totals plus the equipment fee of their price lists;
// - each unit project: its rounded total, plus its equipment fee when checkEquipmentFee and its price
//   list has a code of 15 or more characters; the single project's summary row of the same number
//   takes the same value;
// - each project: the sum of its single projects.
// Runs inside the caller's unit of work.
void CorrectStructure(store::Database& db, qint64 bidder, int decimals, bool checkEquipmentFee);

} // namespace bidreview::review
