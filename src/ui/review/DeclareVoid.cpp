/*
 * Runs the stage's void declaration under a guard and turns its outcome into the screen's next
 * step.
 */
#include "review/DeclareVoid.h"

#include "shell/GuardedAction.h"

#include "stages/ReviewStages.h"
#include "status/RejectionReasonsDialog.h"
#include "store/DataModule.h"
#include "workspace/ProjectWorkspace.h"

namespace bidreview::ui {

bool DeclareVoidOnScreen(QWidget* parent, const ScreenContext& context, const review::ReviewContext& review,
                         int stageCode, qint64 bidder)
{
    store::DataModule& data = context.data;
    // Stays NotDeclared when the guarded call throws, so a failure neither leaves the screen nor
    // reloads it.
    review::VoidOutcome outcome = review::VoidOutcome::NotDeclared;
    const auto chooseReasons = [parent, &data](qint64 id) {
        return ChooseRejectionReasons(parent, data, id);
    };
    RunGuarded(data.prompter(), [&] {
        outcome = stages::DeclareBidVoidOnStage(data.project(), review, stageCode, bidder, data.prompter(),
                                                chooseReasons);
    });
    // This case also returns false, so the caller does not reload the lists of a screen that is
    // being left.
    if (outcome == review::VoidOutcome::DeclaredReturnToBidders)
        context.workspace.ReturnToBidderScreen();
    return outcome == review::VoidOutcome::Declared;
}

} // namespace bidreview::ui
