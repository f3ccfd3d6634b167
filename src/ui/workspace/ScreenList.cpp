#include "registration/TfrmAddTBR.h"
#include "registration/TfrmAddYSZJ.h"
#include "workspace/ScreenRegistry.h"
#include "workspace/ScreenTable.h"
#include "workspace/TfrmGCGK.h"

namespace bidreview::ui {

// One line per screen of the workspace. The screen numbers are those of ScreenTable.
void registerScreens(ScreenRegistry& registry)
{
    registry.add(kOverviewScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new TfrmGCGK(context, host);
    });
    registry.add(kControlPriceScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new TfrmAddYSZJ(context, host);
    });
    registry.add(kBidderScreen, [](ScreenContext& context, QWidget* host) -> QWidget* {
        return new TfrmAddTBR(context, host);
    });
}

} // namespace bidreview::ui
