/*
 * Refreshes the data module's control-price id from the project's row before building the review
 * context from it.
 */
#include "review/CurrentReviewContext.h"

#include "registration/ControlProject.h"
#include "store/DataModule.h"

namespace bidreview::ui {

review::ReviewContext CurrentReviewContext(store::DataModule& data, const core::SysConfig& settings)
{
    data.setControlPriceId(registration::ControlPriceId(data.project()));
    return review::ReviewContextOf(data, settings);
}

} // namespace bidreview::ui
