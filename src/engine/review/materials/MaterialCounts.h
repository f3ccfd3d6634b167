#pragma once

#include "review/common/ReviewContext.h"
#include "review/status/PriceLimits.h"

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// clerrCount of each bidder (one TBRID, or every bidder of BatchBidderFilter for kAllBidders): the
// pairs of a control-price main material and a resource of the bidder linked to it whose unit price
// lies at or beyond 主要材料下降比例 below the control's, plus, with 显示未对应材料 on, every main
// material no resource of the bidder is linked to. A linked resource without a price counts as priced
// 0, as the comparison shows it. One unit of work.
void CountMaterialFindings(store::Database& db, const ReviewContext& context, qint64 bidder = kAllBidders);

// The check box "显示未对应材料": stores the parameter with the project's others, updates the
// context and recounts every bidder, in one unit of work.
void SetShowUnmatchedMaterials(store::Database& db, core::EvaluationParameters& parameters,
                               ReviewContext& context, bool show);

} // namespace bidreview::review
