#pragma once

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// Flags (isSum) the stated fee summaries of bidder T that do not agree with the totals of the rows
// below them, all rounded to whole units by the database: the unit-project summary rows
// "分部分项工程量清单计价合计", "措施项目清单计价合计", "其他项目清单计价合计" and "规费" (which also take
// the computed total as XZJE), and every single project against the sum of its unit projects' stated
// totals (GCZJ). Runs inside the caller's unit of work.
void CheckSummaryConsistency(store::Database& db, qint64 bidder);

} // namespace bidreview::review
