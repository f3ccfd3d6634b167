#pragma once

#include "workspace/ScreenRegistry.h"

#include <QWidget>

namespace bidreview::ui {

// Tab "主要项目" of the control-price screen: marks the control price's main bill items, measure items
// and materials.
class MainItemsTab final : public QWidget
{
    Q_OBJECT
public:
    MainItemsTab(ScreenContext context, QWidget* parent = nullptr);

    // Called each time the tab is opened: rebuilds the tree (first leaf selected) and the grids.
    void activate();

private:
    ScreenContext m_context;
};

} // namespace bidreview::ui
