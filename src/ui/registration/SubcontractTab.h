#pragma once

#include "workspace/ScreenRegistry.h"

#include <QWidget>

namespace bidreview::ui {

class GridView;

// Tab "分包造价" of the control-price screen: per single project of the control price, the
// general contracting service fees of its unit projects with the subcontract value (FBZJ) behind
// each, which the user types in; every value is written at once.
class SubcontractTab final : public QWidget
{
    Q_OBJECT
  public:
    SubcontractTab(ScreenContext context, QWidget* parent = nullptr);

    // Lists the fees again: a heading row per single project, its fee rows below it.
    void fill();

    GridView* grid() const { return m_grid; }

  private:
    void onCellEdited(int row, int column);

    ScreenContext m_context;
    GridView* m_grid = nullptr;
};

} // namespace bidreview::ui
