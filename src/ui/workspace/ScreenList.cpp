/*
 * Fills a ScreenRegistry with one factory for each screen number of ScreenTable.h, and each
 * factory builds its screen from the shared ScreenContext and the host widget. Most factories just
 * call one screen constructor. The three judges' review numbers share JudgesReviewScreen and hand
 * it the code that ScreenInfoOf gives for their number. The report panel takes only the context's
 * data and settings, and its close control is hidden. Registering a number twice is not checked:
 * QHash::insert replaces the earlier factory with the later one.
 */
#include "analysis/BidSimilarityScreen.h"
#include "analysis/ChartAnalysisScreen.h"
#include "analysis/PriceComparisonScreen.h"
#include "registration/BidderRegistrationScreen.h"
#include "registration/ControlPriceScreen.h"
#include "reports/ReportPrintPanel.h"
#include "review/conformity/BillConformityScreen.h"
#include "review/correction/ArithmeticCorrectionScreen.h"
#include "review/deviation/PriceDeviationScreen.h"
#include "review/fees/FeesReviewScreen.h"
#include "review/mainitems/MainBillItemsScreen.h"
#include "review/mainitems/MainMeasureItemsScreen.h"
#include "review/materials/MaterialsReviewScreen.h"
#include "review/negative/NegativePriceScreen.h"
#include "review/noncompetitive/NonCompetitiveFeeScreen.h"
#include "review/preliminary/JudgesReviewScreen.h"
#include "review/preliminary/JudgesScreen.h"
#include "review/score/BenchmarkScreen.h"
#include "review/score/LowestControlPriceScreen.h"
#include "review/score/ReviewResultScreen.h"
#include "review/unreasonable/UnreasonableBillItemsScreen.h"
#include "review/unreasonable/UnreasonableMeasureItemsScreen.h"
#include "workspace/ProjectOverviewScreen.h"
#include "workspace/ScreenRegistry.h"
#include "workspace/ScreenTable.h"

namespace bidreview::ui {

// One line per screen of the workspace. The screen numbers are those of ScreenTable.
void RegisterScreens(ScreenRegistry& registry)
{
    // Each factory returns a new widget and hands host to its constructor as the parent. The
    // registry keeps no pointer to what it made, so the widget's lifetime is the caller's and the
    // host's concern.
    registry.add(kOverviewScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new ProjectOverviewScreen(context, host);
    });
    // ScreenInfoOf(1) carries code -1, so this screen has no code of its own in the table.
    registry.add(kControlPriceScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new ControlPriceScreen(context, host);
    });
    registry.add(kBidderScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new BidderRegistrationScreen(context, host);
    });
    registry.add(kBillConformityScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new BillConformityScreen(context, host);
    });
    registry.add(kNegativePriceScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new NegativePriceScreen(context, host);
    });
    registry.add(kArithmeticCorrectionScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new ArithmeticCorrectionScreen(context, host);
    });
    registry.add(kFeesReviewScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new FeesReviewScreen(context, host);
    });
    registry.add(kPriceDeviationScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new PriceDeviationScreen(context, host);
    });
    registry.add(kMainBillItemsScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new MainBillItemsScreen(context, host);
    });
    registry.add(kMainMeasureItemsScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new MainMeasureItemsScreen(context, host);
    });
    registry.add(kUnreasonableBillItemsScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new UnreasonableBillItemsScreen(context, host);
    });
    registry.add(kUnreasonableMeasureItemsScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new UnreasonableMeasureItemsScreen(context, host);
    });
    registry.add(kNonCompetitiveFeeScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new NonCompetitiveFeeScreen(context, host);
    });
    registry.add(kMaterialsReviewScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new MaterialsReviewScreen(context, host);
    });
    // Number 0 is the first row of kScreens, the judges' screen, and it too has no code.
    registry.add(kJudgesScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new JudgesScreen(context, host);
    });
    // One screen for the three judges' reviews; the screen number says which.
    for (const int number : {kQualificationReviewScreen, kTechnicalReviewScreen, kConformityReviewScreen})
        registry.add(number, [number](ScreenContext& context, QWidget* host) -> QWidget* {
            // number is captured by value, so each of the three lambdas keeps its own number after
            // the loop ends. ScreenInfoOf(4), (5) and (6) give codes 4, 5 and 6 from ScreenTable,
            // so the one class shows three different reviews. The value_or(0) fallback is not
            // reached for these three rows, since each of them holds a code.
            return new JudgesReviewScreen(context, ScreenInfoOf(number)->code.value_or(0), host);
        });
    registry.add(kLowestControlPriceScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new LowestControlPriceScreen(context, host);
    });
    registry.add(kBenchmarkScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new BenchmarkScreen(context, host);
    });
    registry.add(kReviewResultScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new ReviewResultScreen(context, host);
    });
    // Numbers 22 to 24 are the auxiliary analysis screens, placed after the evaluation steps. None
    // of them has a code.
    registry.add(kPriceCompareScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new PriceComparisonScreen(context, host);
    });
    registry.add(kBidSimilarityScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new BidSimilarityScreen(context, host);
    });
    registry.add(kChartAnalysisScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new ChartAnalysisScreen(context, host);
    });
    registry.add(kReportPrintScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        // Unlike the other screens, the panel is built from context.data and context.settings
        // rather than the whole context. setCloseVisible(false) is applied before the widget is
        // returned, so the workspace never gets the panel with that control shown.
        auto* panel = new ReportPrintPanel(context.data, context.settings, host);
        panel->setCloseVisible(false);
        return panel;
    });
}

} // namespace bidreview::ui
