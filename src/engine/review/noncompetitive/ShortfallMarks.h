#pragma once

#include "review/common/ReviewContext.h"

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// What a page of 措施不可竞争费评审 marks as a shortfall when it loads.
enum class ShortfallCriterion {
    Rate,   // 按工程结构比较: the rate (FL) is below the counterpart's
    Amount, // the other two pages: the amount (JE) is below the counterpart's
};

// isLowBZ of T's rate-priced measure items: cleared on every row, then set on each linked row that
// falls short of its counterpart by the criterion. Clearing and setting are one unit of work, so a
// failure in between leaves the marks as they were.
void MarkFeeShortfalls(store::Database& db, const ReviewContext& context, qint64 bidder,
                       ShortfallCriterion criterion);

} // namespace bidreview::review
