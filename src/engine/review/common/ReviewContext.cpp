/*
 * Gathers into one ReviewContext the control price's TBRID, the evaluation method and the project
 * parameters from the data module, and the blank-code-item switch from the workstation settings.
 */
#include "review/common/ReviewContext.h"

#include "core/SysConfig.h"
#include "store/DataModule.h"

namespace bidreview::review {

ReviewContext ReviewContextOf(const store::DataModule& data, const core::SysConfig& settings)
{
    ReviewContext context;
    context.control = data.controlPriceId();
    context.method = data.parameters().evaluationMethod;
    context.reviewBlankCodeItems = settings.reviewItemsWithoutCodeAndUnit();
    context.parameters = data.parameters();
    return context;
}

} // namespace bidreview::review
