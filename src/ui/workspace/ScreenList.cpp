#include "registration/BidderRegistrationScreen.h"
#include "registration/ControlPriceScreen.h"
#include "review/conformity/BillConformityScreen.h"
#include "review/fees/FeesReviewScreen.h"
#include "review/negative/NegativePriceScreen.h"
#include "workspace/ProjectOverviewScreen.h"
#include "workspace/ScreenRegistry.h"
#include "workspace/ScreenTable.h"

namespace bidreview::ui {

// One line per screen of the workspace. The screen numbers are those of ScreenTable.
void RegisterScreens(ScreenRegistry& registry)
{
    registry.add(kOverviewScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new ProjectOverviewScreen(context, host);
    });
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
    registry.add(kFeesReviewScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new FeesReviewScreen(context, host);
    });
}

} // namespace bidreview::ui
