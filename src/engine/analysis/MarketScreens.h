#pragma once

#include <QList>
#include <optional>

namespace bidreview::analysis {

// Screens over the whole field of bids. Cartels tend to bunch their bids (low coefficient of
// variation) while the designated winner stands apart from the cover bids (high relative distance).
struct MarketScreens
{
    int bidders = 0;
    std::optional<double> cv;               // sd / mean of the totals; none below 2 bids or mean 0
    std::optional<double> relativeDistance; // (second lowest - lowest) / sd of the losing bids
    bool cvSuspicious = false, rdSuspicious = false;
};

// The marks the bid-rigging screens literature reports as suspicious (README, "辅助分析").
inline constexpr double kSuspiciousCvBelow = 0.06;
inline constexpr double kSuspiciousRdAbove = 1.0;

MarketScreens ComputeMarketScreens(const QList<double>& totals);

} // namespace bidreview::analysis
