#pragma once

#include "review/common/ItemTable.h"
#include "review/common/ReviewContext.h"
#include "review/status/PriceLimits.h"

#include <QtGlobal>

namespace bidreview::core {
class Prompter;
}
namespace bidreview::store {
class Database;
}

namespace bidreview::review {

// Marks (`mark` true) every item of the bidder in the table whose drop BFB is at or beyond
// 合理项目下降比例 k and whose DYID names a control-price item, main and non-main alike, with
// isBHLBJ and PCJE = control HJ x (100 - k) / 100 - own HJ; items below k keep their state. Unmarking
// clears isBHLBJ and PCJE of every item of the bidder, hand ticks included. `bidder` is one TBRID or
// kAllBidders, which here means every bid that is not the control price, whatever its rejection code. Marking
// again overwrites PCJE, so a screen asks first when HasUnreasonableMarks. One unit of work.
void MarkUnreasonablePrices(store::Database& db, const ReviewContext& context, ItemTable table, bool mark,
                            qint64 bidder);

inline constexpr char16_t kRemarkQuestion[] =
    u"当前已有不合理报价标记，重新标记将覆盖已有的偏差金额，是否继续？";

// The screens' menu "标记不合理报价": marking, when marks exist already, first asks kRemarkQuestion
// (before any unit of work opens) and writes nothing unless the answer is Yes; unmarking asks nothing.
// Then MarkUnreasonablePrices. False when the user declined.
bool MarkUnreasonablePricesAsking(store::Database& db, const ReviewContext& context, ItemTable table,
                                  bool mark, qint64 bidder, core::Prompter& prompter);

// Whether any item of the bidder (or of any bid for kAllBidders) in the table carries the mark.
bool HasUnreasonableMarks(store::Database& db, const ReviewContext& context, ItemTable table, qint64 bidder);

// The deviation a marked item carries: control HJ reduced by the threshold minus the bidder's HJ.
double UnreasonableDeviation(double controlAmount, double bidderAmount, double thresholdPercent);

// The tick of one control item's row for the bidder: every item of the bidder linked to the control
// item gets isBHLBJ = `state` and PCJE = its deviation (0 when unticked). Returns the deviation of the
// first such item (in key order), which the row shows; throws core::EngineError when the bidder has no
// item linked to it. One unit of work.
double TickUnreasonablePrice(store::Database& db, const ReviewContext& context, ItemTable table,
                             qint64 controlKey, qint64 bidder, bool state);

// The counts of the bidder's non-main bill and measure items at or beyond 合理项目下降比例
// (hlxfbfxCount and hlxcsxmCount) that the two screens show; `bidder` a TBRID or kAllBidders.
void CountUnreasonableFindings(store::Database& db, const ReviewContext& context, qint64 bidder);

// How many items of the table, over every bid but the control price's, carry the unreasonable mark.
int CountMarkedUnreasonableItems(store::Database& db, ItemTable table, qint64 control);

} // namespace bidreview::review
