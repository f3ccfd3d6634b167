#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The fee summary of one unit project rebuilt from its parts, rounded to `decimals` half away from
// zero: the rows beginning "分部分项", "措施项目", "其他项目", the rows "规费", "人工费价差", "税金"
// and "合计", the statutory fees (recomputed from their formulas with recalculateAll) and the unit
// project's own corrected total, which is the sum of the rounded parts. Runs inside the caller's
// unit of work; the item rows must have been corrected first.
void CorrectUnitProject(store::Database& db, qint64 unitProject, int decimals, bool recalculateAll);

} // namespace bidreview::review
