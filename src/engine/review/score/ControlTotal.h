#pragma once

#include <optional>

namespace bidreview::store {
class Database;
}

namespace bidreview::review {

inline constexpr char16_t kNoControlPriceMessage[] = u"尚未设置预算造价，无法计算。";

// B: the total (TBR.GCZJ) of the control-price row; nothing while there is no control price or it
// has no total yet.
std::optional<double> ControlTotal(store::Database& db);

// The same, throwing core::EngineError with kNoControlPriceMessage when there is none: a price limit
// or a benchmark window from a missing control price would reject or exclude every bidder.
double RequireControlTotal(store::Database& db);

} // namespace bidreview::review
