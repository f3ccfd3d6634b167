#pragma once

#include <QString>
#include <optional>

namespace bidreview::ui {

// What the workspace knows of each screen number: the form class that shows it (screens of one
// class differ only by their code), its caption, and the screen code it sets.
struct ScreenInfo
{
    int number = -1;
    QString formClass;
    QString caption;
    std::optional<int> code; // nothing: the current screen code stays as it is
};

inline constexpr int kFirstScreenNumber = 0;
inline constexpr int kLastScreenNumber = 21;
inline constexpr int kOverviewScreen = 17;
inline constexpr int kBidderScreen = 3;
inline constexpr int kControlPriceScreen = 1;
inline constexpr int kFeesReviewScreen = 12;
inline constexpr int kBillConformityScreen = 19;
inline constexpr int kNegativePriceScreen = 20;

// Nothing for numbers outside 0..21.
std::optional<ScreenInfo> ScreenInfoOf(int number);

} // namespace bidreview::ui
