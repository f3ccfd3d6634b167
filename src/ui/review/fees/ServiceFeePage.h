#pragma once

#include "workspace/ScreenRegistry.h"

#include <QWidget>

namespace bidreview::ui {

class GridView;
class ReviewPane;

// Page "总承包服务费" of "其它评审": the control price's general contracting service fees with the
// bidder's, each as a percentage of the subcontracted works; above the limit in the error colour.
class ServiceFeePage final : public QWidget
{
    Q_OBJECT
  public:
    explicit ServiceFeePage(ScreenContext context, QWidget* parent = nullptr);

    ReviewPane* pane() const { return m_pane; }
    GridView* grid() const { return m_grid; }

  private:
    void load();

    ScreenContext m_context;
    ReviewPane* m_pane = nullptr;
    GridView* m_grid = nullptr;
};

} // namespace bidreview::ui
