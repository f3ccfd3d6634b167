#pragma once

#include "review/status/PriceLimits.h"

#include <QString>
#include <QtGlobal>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

inline constexpr char16_t kNegativePriceHeading[] = u"报价负数：";
inline constexpr char16_t kHasNegativePrices[] = u"有负数报价";
inline constexpr char16_t kNoNegativePrices[] = u"无负数报价";

// The negative-price conclusion of a bidder, written to its TBR row: bjfs_bz (heading "报价负数：",
// then one numbered line per marked bill item and, numbered again from 1, per marked measure item:
// "（n）、" division path, code, two blanks, name, " 的单价为 ", unit price, CR LF), bjfs_jl
// ("有负数报价" / "无负数报价"), FBFXbjfsCount and CSXMbjfsCount. `bidder` is one TBRID or
// kAllBidders (every bidder of BatchBidderFilter under the method). One unit of work.
void BuildNegativePriceText(store::Database& db, int method, qint64 bidder = kAllBidders);

// The text alone, for one bidder (what BuildNegativePriceText stores in bjfs_bz).
QString NegativePriceText(store::Database& db, qint64 bidder);

} // namespace bidreview::review
