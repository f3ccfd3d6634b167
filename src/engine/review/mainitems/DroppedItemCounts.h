#pragma once

#include "review/common/ReviewContext.h"
#include "review/status/PriceLimits.h"

#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// How many of the bidder's bill items (FBFX) lie at or beyond the drop threshold below a linked
// control-price item that is main (`main`) or not: pairs of a bidder item with BFB >= threshold and the
// control-price item its DYID names, so two bidder items on one control item count twice. The threshold
// is 主要项目下降比例 (of context.parameters) for main items, 合理项目下降比例 otherwise; the count goes to
// zyfbfxCount or hlxfbfxCount. `bidder` is one TBRID or kAllBidders (every bidder of BatchBidderFilter). One
// unit of work.
void CountDroppedBillItems(store::Database& db, const ReviewContext& context, bool main,
                           qint64 bidder = kAllBidders);

// The same on the quantity-priced measure items (DECS): threshold 主要措施项目下降比例 for main items,
// 合理项目下降比例 otherwise; the count goes to zycsxmCount or hlxcsxmCount.
void CountDroppedMeasureItems(store::Database& db, const ReviewContext& context, bool main,
                              qint64 bidder = kAllBidders);

// BFB is computed in binary floating point, so a price exactly at the threshold may come out a hair
// below it (16.40 against 13.94 gives 14.999999999999996 %): drops are compared with this margin.
inline constexpr double kDropMargin = 1e-9;
// Whether a drop in percent is at or beyond the threshold, as the counts and lists judge it.
bool ReachesDropThreshold(double drop, double threshold);

// The thresholds the counts and the screens use, in percent.
double BillDropThreshold(const core::EvaluationParameters& params, bool main);
double MeasureDropThreshold(const core::EvaluationParameters& params, bool main);

} // namespace bidreview::review
