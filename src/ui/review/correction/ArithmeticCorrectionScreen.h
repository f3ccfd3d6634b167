#pragma once

#include "review/ReviewScreen.h"
#include "review/correction/CorrectionLists.h"

#include <array>

class QComboBox;
class QPushButton;
class QTabWidget;

namespace bidreview::ui {

class GridView;

// "算术性修正" (stage 7): each bidder's amounts recomputed from their parts beside the stated ones,
// level by level, the stated amount in red where they differ; the corrected amounts can be typed over
// (numbers or small expressions), and a bidder rejected with code 7. Opening corrects every bidder not
// yet corrected under the wait notice; "重新修正数据" corrects them all again.
class ArithmeticCorrectionScreen final : public ReviewScreen
{
    Q_OBJECT
  public:
    enum Page { ItemsPage = 0, ConsistencyPage = 1, ConclusionPage = 2, LabourPage = 3 };
    enum ConsistencyTab { SingleProjectsTab = 0, UnitProjectsTab = 1, FeeSummaryTab = 2 };

    ArithmeticCorrectionScreen(ScreenContext context, QWidget* parent = nullptr);

    // "重新修正数据".
    void redoCorrection();

    ReviewPane* pane() const { return m_pane; }
    GridView* grid(review::CorrectionList list) const { return m_grids[size_t(list)]; }
    QTabWidget* consistencyTabs() const { return m_consistency; }
    QComboBox* viewFilter() const { return m_filter; }
    QPushButton* redoButton() const { return m_redo; }

  protected:
    void opened() override;

  private:
    QWidget* buildItemsPage();
    QWidget* buildConsistencyPage();
    QWidget* buildGridPage(review::CorrectionList list, const QString& gridName);
    GridView* addGrid(review::CorrectionList list, const QString& gridName, QWidget* parent);
    review::CorrectionList currentList() const;
    void load();
    void amountEdited(review::CorrectionList list, int row, int column);
    void conclusionChecked(int row, int column, bool checked);

    ReviewPane* m_pane = nullptr;
    std::array<GridView*, 6> m_grids{};
    QTabWidget* m_consistency = nullptr;
    QComboBox* m_filter = nullptr;
    QPushButton* m_redo = nullptr;
};

} // namespace bidreview::ui
