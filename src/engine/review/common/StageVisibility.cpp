#include "review/common/StageVisibility.h"

#include "core/EvaluationParameters.h"
#include "review/status/RejectionCode.h"

namespace bidreview::review {

namespace {

// The comprehensive method scores the bids instead of looking at how far their prices fall, so its
// navigation leaves out the price-level screens.
bool IsPriceLevelStage(int stageCode)
{
    switch (stageCode) {
    case RejectionCode::MainItems:
    case RejectionCode::MainMeasures:
    case RejectionCode::ReasonableItems:
    case RejectionCode::ReasonableMeasures:
    case RejectionCode::PriceDeviation:
        return true;
    default:
        return false;
    }
}

} // namespace

bool IsStageShown(int stageCode, int method)
{
    // The result screen and the judges' reviews are the committee's own steps, not review stages.
    if (stageCode < RejectionCode::ArithmeticCorrection || stageCode > RejectionCode::PriceDeviation)
        return false;
    if (method == core::EvaluationParameters::kComprehensiveMethod)
        return !IsPriceLevelStage(stageCode);
    return true;
}

} // namespace bidreview::review
