#pragma once

#include "review/common/ReviewContext.h"
#include "review/status/PriceLimits.h"

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

inline constexpr char16_t kNonCompetitiveFeeHeading[] =
    u"文明施工、安全施工、临时设施、环境保护、大型机械设备检测：";

// The non-competitive fee conclusion of a bidder as it stands: the heading, then one numbered line per
// shortfall. Under comparison by amount the shortfalls are the rows of the summed comparison with
// islowbz ("（n）、" group caption, one blank, the bidder's fee name, two blanks, the bidder's sum,
// " 低于控制价 ", the control price's sum, CR LF); under comparison by rate they are the bidder's
// linked rows whose rate is below the counterpart's now ("（n）、" path, fee name, two blanks, rate,
// " 低于控制价 ", the control price's rate, CR LF). Empty text without shortfalls.
struct NonCompetitiveFeeConclusion
{
    QString text;
    int count = 0;
};
NonCompetitiveFeeConclusion NonCompetitiveFeeText(store::Database& db, const ReviewContext& context,
                                                  qint64 bidder);

// Writes the conclusion into bkjzf_bz and its line count into bkjzfErrorCount of the bidder, or of
// every bidder of BatchBidderFilter for kAllBidders, under the comparison type, scope and decimals of
// context.parameters. isLowBZ is not touched. One unit of work.
void BuildNonCompetitiveFeeText(store::Database& db, const ReviewContext& context,
                                qint64 bidder = kAllBidders);

// The radio groups of 措施不可竞争费评审: stores the comparison type and scope in the project's
// configuration and in context.parameters, and builds the conclusion of every bidder of
// BatchBidderFilter again under them, so the bidder list's counts follow the comparison shown. Throws
// core::EngineError, changing nothing, for a type or scope out of range. One unit of work.
void ChangeFeeComparison(store::Database& db, ReviewContext& context, int type, int scope);

} // namespace bidreview::review
