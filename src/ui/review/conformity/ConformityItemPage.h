#pragma once

#include "review/common/ItemTable.h"
#include "workspace/ScreenRegistry.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTabWidget;

namespace bidreview::ui {

class FeaturePanels;
class GridView;
class ReviewPane;

// One page of "清单核对", for bill items ("分部分项清单") or measure items ("措施项目清单"): the sub-page
// "清单比对" with the linked pairs, their view filter, ticks and actions (bill items: with the feature
// panels and the blank-code check box), and the sub-page "多项漏项" with the unmatched rows of both
// sides and the manual link.
class ConformityItemPage final : public QWidget
{
    Q_OBJECT
  public:
    enum SubPage { ComparisonPage = 0, UnmatchedPage = 1 };

    ConformityItemPage(ScreenContext context, ReviewPane& pane, review::ItemTable table, QWidget* parent);

    // The active sub-page for the pane's bidder and node.
    void load();
    // Shows the blank-code setting the pane read when it opened (bill items only).
    void showBlankCodeSetting();

    // The actions of the page's buttons.
    void linkSelected();   // "手动关联清单项"
    void unlinkSelected(); // "取消匹配"
    void remark();         // "重新标记"
    void clearRemarks();   // "清除结论"

    QTabWidget* subPages() const { return m_subPages; }
    GridView* comparisonGrid() const { return m_comparison; }
    GridView* bidderRows() const { return m_bidderRows; }
    GridView* controlRows() const { return m_controlRows; }
    QComboBox* viewFilter() const { return m_filter; }
    QCheckBox* blankCodeBox() const { return m_blankCodes; }    // null on measure items
    FeaturePanels* featurePanels() const { return m_features; } // null on measure items

  private:
    QWidget* buildComparison();
    QWidget* buildUnmatched();
    void styleComparison();
    void loadComparison();
    void loadUnmatched();
    void comparisonChecked(int row, int column, bool checked);
    void setIgnoreBlankCodes(bool ignore);
    void showFeatures();
    // Runs one action of the page; when it ran, the bidder list and the lists are loaded again.
    template <typename Action> void act(Action&& action);

    ScreenContext m_context;
    ReviewPane& m_pane;
    review::ItemTable m_table;
    QTabWidget* m_subPages = nullptr;
    GridView* m_comparison = nullptr;
    GridView* m_bidderRows = nullptr;
    GridView* m_controlRows = nullptr;
    QComboBox* m_filter = nullptr;
    QCheckBox* m_blankCodes = nullptr;
    FeaturePanels* m_features = nullptr;
};

} // namespace bidreview::ui
