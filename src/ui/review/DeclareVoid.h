#pragma once

#include "review/common/ReviewContext.h"
#include "workspace/ScreenRegistry.h"

#include <QtGlobal>

class QWidget;

namespace bidreview::ui {

// "设为废标" on a review screen: the reasons asked over `parent`, the bid declared void and what the
// screen of stageCode counts again (stages::DeclareBidVoidOnStage). When the bidders fell below the
// minimum the workspace returns to the bidder screen; true when the screen stays and should load its
// lists again.
bool DeclareVoidOnScreen(QWidget* parent, const ScreenContext& context, const review::ReviewContext& review,
                         int stageCode, qint64 bidder);

} // namespace bidreview::ui
