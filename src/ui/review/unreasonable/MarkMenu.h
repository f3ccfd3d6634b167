#pragma once

#include "review/common/ItemTable.h"

#include <QString>
#include <QStringList>
#include <functional>

class QToolButton;
class QWidget;

namespace bidreview::ui {

// The button "标记不合理报价" with its menu; `run` gets (mark, every bidder).
QToolButton* MakeMarkMenuButton(QWidget* parent, const QStringList& captions,
                                const std::function<void(bool mark, bool everyBidder)>& run);

} // namespace bidreview::ui
