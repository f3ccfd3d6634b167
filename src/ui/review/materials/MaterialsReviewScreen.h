#pragma once

#include "review/ReviewScreen.h"
#include "review/materials/MaterialLists.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;

namespace bidreview::ui {

class GridView;
class MaterialSearchPanel;

// "材料与设备评审" (stage 13): the control price's resources beside the bidder's linked ones with the
// drop of the unit price, the main materials at or beyond 主要材料下降比例 in the error colour, the
// links corrected by hand from the search beside it, and the reject tick. clerrCount of every bidder
// is counted when the screen opens and when "显示未对应材料" changes.
class MaterialsReviewScreen final : public ReviewScreen
{
    Q_OBJECT
  public:
    MaterialsReviewScreen(ScreenContext context, QWidget* parent = nullptr);

    void matchAutomatically();                    // "智能匹配(&M)"
    void linkTo(qint64 bidderMaterial);           // "匹配" of a search row
    void unlinkSelected();                        // "取消对应材料"
    void setShowUnmatched(bool show);             // "显示未对应材料"
    void searchFromCell(const QModelIndex& cell); // double click on the comparison

    ReviewPane* pane() const { return m_pane; }
    GridView* comparisonGrid() const { return m_comparison; }
    MaterialSearchPanel* searchPanel() const { return m_search; }
    QComboBox* scope() const { return m_scope; }
    QComboBox* kind() const { return m_kind; }
    QComboBox* deviation() const { return m_deviation; }
    QCheckBox* showUnmatched() const { return m_showUnmatched; }
    QCheckBox* allowSort() const { return m_allowSort; }

  protected:
    void opened() override;

  private:
    QWidget* buildPage();
    void buildTools(QHBoxLayout& row, QWidget* parent);
    void load();
    void searchInRowUnitProject();
    void headerClicked(int column);
    review::MaterialComparisonFilter filter() const;
    qint64 selectedControlMaterial() const;

    ReviewPane* m_pane = nullptr;
    GridView* m_comparison = nullptr;
    MaterialSearchPanel* m_search = nullptr;
    QComboBox* m_scope = nullptr;
    QComboBox* m_kind = nullptr;
    QComboBox* m_deviation = nullptr;
    QCheckBox* m_showUnmatched = nullptr;
    QCheckBox* m_allowSort = nullptr;
    review::MaterialSort m_sort;
};

} // namespace bidreview::ui
