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
inline constexpr int kLastScreenNumber = 24;
inline constexpr int kOverviewScreen = 17;
inline constexpr int kBidderScreen = 3;
inline constexpr int kControlPriceScreen = 1;
inline constexpr int kFeesReviewScreen = 12;
inline constexpr int kBillConformityScreen = 19;
inline constexpr int kNegativePriceScreen = 20;
inline constexpr int kArithmeticCorrectionScreen = 7;
inline constexpr int kPriceDeviationScreen = 15;
inline constexpr int kJudgesScreen = 0;
inline constexpr int kQualificationReviewScreen = 4;
inline constexpr int kTechnicalReviewScreen = 5;
inline constexpr int kConformityReviewScreen = 6;
inline constexpr int kMaterialsReviewScreen = 11;
inline constexpr int kLowestControlPriceScreen = 2;
inline constexpr int kReviewResultScreen = 16;
inline constexpr int kBenchmarkScreen = 21;
inline constexpr int kMainBillItemsScreen = 8;
inline constexpr int kMainMeasureItemsScreen = 9;
inline constexpr int kNonCompetitiveFeeScreen = 10;
inline constexpr int kReportPrintScreen = 18;
inline constexpr int kUnreasonableBillItemsScreen = 13;
inline constexpr int kUnreasonableMeasureItemsScreen = 14;
// 辅助分析: comparison, similarity and charts beside the evaluation steps.
inline constexpr int kPriceCompareScreen = 22;
inline constexpr int kBidSimilarityScreen = 23;
inline constexpr int kChartAnalysisScreen = 24;

// Nothing for numbers outside 0..24.
std::optional<ScreenInfo> ScreenInfoOf(int number);

} // namespace bidreview::ui
