#pragma once

#include "review/common/ReviewContext.h"

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// The tick column isFS of the bill-item grid: that bidder bill item (QDID) gets the mark. The
// conclusion columns are not recomputed (they follow on the next opening). False when there is no
// such bidder row. One statement.
bool SetNegativeMark(store::Database& db, qint64 billItem, bool on);

// "重新标记" of the bill items: ComputeBillItemFlags of T, which sets isFS of every linked bill item
// to (ZHDJ < 0) again; unlinked items keep their mark. One unit of work.
void RemarkNegativeBillItems(store::Database& db, const ReviewContext& context, qint64 bidder);

// "生成结论" of the measure items: ComputeMeasureItemFlags of T; isFS of measure items stays.
void RemarkNegativeMeasureItems(store::Database& db, const ReviewContext& context, qint64 bidder);

} // namespace bidreview::review
