#pragma once

namespace bidreview::ui {

// The code of the review screen opened last. Review screens write it as their rejection code and
// dialogs opened from them tell their caller by it. It outlives the workspace on purpose.
int CurrentScreenCode();
void SetCurrentScreenCode(int code);

} // namespace bidreview::ui
