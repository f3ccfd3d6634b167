#pragma once

#include "review/ReviewScreen.h"

class QTabWidget;

namespace bidreview::ui {

class GridView;

// "评审结果" (stage 18): the recommended winning candidates in order, labelled 第一中标侯选人, ... One
// page per evaluation method without tabs; opening shows the page of the project's method. Only reads.
class ReviewResultScreen final : public ReviewScreen
{
    Q_OBJECT
  public:
    // Indexed by the evaluation method.
    enum Page { LowestPricePage = 0, ComprehensivePage = 1 };

    ReviewResultScreen(ScreenContext context, QWidget* parent = nullptr);

    QTabWidget* pages() const { return m_pages; }
    GridView* grid(Page page) const { return m_grids[page]; }

  protected:
    void opened() override;

  private:
    void load();

    QTabWidget* m_pages = nullptr;
    GridView* m_grids[2] = {};
};

} // namespace bidreview::ui
