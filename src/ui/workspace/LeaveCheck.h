#pragma once

#include <functional>

namespace bidreview::core {
class Prompter;
}

namespace bidreview::ui {

// A screen that holds typed values not yet applied: the workspace asks it before closing it, so that
// leaving the screen never drops the user's edits silently.
class LeaveCheck
{
  public:
    virtual ~LeaveCheck() = default;
    // Asks the user what to do with unapplied edits (applying them, when so answered); false keeps the
    // screen open.
    virtual bool mayLeave() = 0;
};

// "参数已修改，是否应用？" for a form with unapplied edits: 是 applies them (leaving only when that worked),
// 否 discards them (showStored shows the stored values again, so the question is not asked twice),
// 取消 stays.
bool AskToApplyBeforeLeaving(core::Prompter& prompter, const std::function<bool()>& apply,
                             const std::function<void()>& showStored);

} // namespace bidreview::ui
