/*
 * Resets the data module's control price id from the open project, then builds the review context
 * from the data and the settings.
 */
#include "analysis/AnalysisContext.h"

#include "registration/ControlProject.h"
#include "store/DataModule.h"

namespace bidreview::ui {

review::ReviewContext AnalysisContextOf(ScreenContext& context)
{
    context.data.setControlPriceId(registration::ControlPriceId(context.data.project()));
    return review::ReviewContextOf(context.data, context.settings);
}

} // namespace bidreview::ui
