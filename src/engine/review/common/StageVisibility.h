#pragma once

namespace bidreview::review {

// Whether the workspace's navigation offers the review screen of that stage code (7 to 17) under
// the evaluation method: the comprehensive method has no main-item, main-measure, reasonableness
// or deviation screens (codes 10, 11, 15, 16, 17). Other codes (the judges' reviews, the result
// screen) are no review stage a default run goes through: the committee takes those steps itself.
bool IsStageShown(int stageCode, int method);

} // namespace bidreview::review
