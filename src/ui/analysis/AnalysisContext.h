#pragma once

#include "review/common/ReviewContext.h"
#include "workspace/ScreenRegistry.h"

namespace bidreview::ui {

// The review context the analysis reads with, C taken from the project's own row first: the control
// price may have been registered since the project was opened. May throw (the database's errors).
review::ReviewContext AnalysisContextOf(ScreenContext& context);

} // namespace bidreview::ui
