#pragma once

#include "review/common/ReviewContext.h"

namespace bidreview::core {
class SysConfig;
}
namespace bidreview::store {
class DataModule;
}

namespace bidreview::ui {

// The review context of the open project with C taken from the project's own row first: the control
// price may have been registered since the project was opened, by this window or another program.
// May throw (the database's errors).
review::ReviewContext CurrentReviewContext(store::DataModule& data, const core::SysConfig& settings);

} // namespace bidreview::ui
