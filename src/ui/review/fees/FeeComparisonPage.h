#pragma once

#include "review/fees/FeeLists.h"
#include "workspace/ScreenRegistry.h"

#include <QWidget>

class QComboBox;

namespace bidreview::ui {

class GridView;
class ReviewPane;

// Page "规费费率与税金" or "其他项目清单" of "其它评审": its own bidder list and tree, the sub-page
// "项目比对" (control-price rows with the bidder's linked rows, view filter, "取消匹配", on fees the
// isLowBZ tick) and the sub-page "项目多项漏项" (unmatched rows of both sides, "手动关联清单项").
class FeeComparisonPage final : public QWidget
{
    Q_OBJECT
  public:
    enum SubPage { ComparisonPage = 0, UnmatchedPage = 1 };

    FeeComparisonPage(ScreenContext context, review::FeePage page, QWidget* parent = nullptr);

    void linkSelected();   // "手动关联清单项"
    void unlinkSelected(); // "取消匹配"

    ReviewPane* pane() const { return m_pane; }
    GridView* comparisonGrid() const { return m_comparison; }
    GridView* bidderRows() const { return m_bidderRows; }
    GridView* controlRows() const { return m_controlRows; }
    QComboBox* viewFilter() const { return m_filter; }

  private:
    QWidget* buildComparison();
    QWidget* buildUnmatched();
    void load();
    void comparisonChecked(int row, int column, bool checked);
    template <typename Action> void act(Action&& action);

    ScreenContext m_context;
    review::FeePage m_page;
    ReviewPane* m_pane = nullptr;
    GridView* m_comparison = nullptr;
    GridView* m_bidderRows = nullptr;
    GridView* m_controlRows = nullptr;
    QComboBox* m_filter = nullptr;
};

} // namespace bidreview::ui
