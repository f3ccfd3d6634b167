#pragma once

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

} // namespace bidreview::ui
