/*
 * Asks whether to apply unapplied edits. Yes returns whatever apply returns; No calls showStored
 * and then allows leaving; Cancel keeps the screen open.
 */
#include "workspace/LeaveCheck.h"

#include "core/Prompter.h"

namespace bidreview::ui {

bool AskToApplyBeforeLeaving(core::Prompter& prompter, const std::function<bool()>& apply,
                             const std::function<void()>& showStored)
{
    switch (prompter.ask(QStringLiteral("参数已修改，是否应用？"), true)) {
    case core::Prompter::Answer::Yes:
        return apply();
    case core::Prompter::Answer::No:
        showStored();
        return true;
    case core::Prompter::Answer::Cancel:
        break;
    }
    // Cancel breaks out of the switch to here, so the screen stays.
    return false;
}

} // namespace bidreview::ui
